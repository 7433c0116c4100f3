#pragma once
#include "engine/core/Event.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/Control.h"

namespace Engine {

class Graphic;
class ToggleGroup;

// An on/off control; a click flips it. In a group, turning one on turns the others off.
class Toggle : public Control, public ClickHandler {
public:
    bool IsOn() const { return _isOn; }
    void SetOn(bool value);
    void SetOnWithoutNotify(bool value);
    Event<bool>& OnValueChanged() { return _onValueChanged; }
    ToggleGroup* GetGroup() const { return _group.Get(); }
    void SetGroup(ToggleGroup* group);
    // Shown exactly while the toggle is on (its check mark).
    Graphic* GetCheckGraphic() const { return _checkGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDestroy() override;

private:
    void Apply(bool value, bool notify);

    bool _isOn = false;
    WeakRef<ToggleGroup> _group; // weak both ways: either may go first, created or not
    WeakRef<Graphic> _checkGraphic;
    Event<bool> _onValueChanged;
};

} // namespace Engine
