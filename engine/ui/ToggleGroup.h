#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace Engine {

class Toggle;

// Keeps at most one of its toggles on; unless switching off is allowed, a click on the one that is on
// leaves it on.
class ToggleGroup : public Component {
public:
    bool GetAllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }
    // The live toggles of the group, in the order they joined.
    std::vector<Toggle*> GetToggles() const;
    Toggle* GetActiveToggle() const;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    // Turns every other toggle off, raising their events.
    void NotifyTurnedOn(Toggle& toggle);

protected:
    void OnDestroy() override;

private:
    bool _allowSwitchOff = false;
    std::vector<WeakRef<Toggle>> _toggles;
};

} // namespace Engine
