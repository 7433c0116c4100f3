/*
 * Combines a control's own state with the groups above it, and finds the graphic it acts on.
 */
#include "engine/ui/Control.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Control::IsInteractable() const {
    return _interactable && IsEnabled() && GetSceneObject().IsActiveInHierarchy() &&
           CanvasGroup::InteractableAt(GetSceneObject());
}

Graphic* Control::GetTargetGraphic() const {
    // With no live target set, the graphic on the control's own object stands in, which may be
    // null.
    if (Graphic* graphic = _targetGraphic.Get()) return graphic;
    return GetSceneObject().GetComponent<Graphic>();
}

void Control::SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

} // namespace Engine
