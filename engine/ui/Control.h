#pragma once
#include "engine/core/Component.h"

namespace Engine {

class Graphic;

// Base of the controls: an interactable flag, combined with the canvas groups above, and the graphic
// the control tints.
class Control : public Component {
public:
    bool GetInteractable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    // Interactable, active and enabled, and no group above forbids it.
    bool IsInteractable() const;
    Graphic* GetTargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);

protected:
    Control() = default;

private:
    bool _interactable = true;
    WeakRef<Graphic> _targetGraphic;
};

} // namespace Engine
