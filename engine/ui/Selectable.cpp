/*
 * Works out on each call whether a control can be used and which graphic stands for it; an
 * assigned graphic that is unset or gone gives way to the object's own.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return _interactable && IsEnabled() && GetSceneObject().IsActiveInHierarchy() &&
           CanvasGroup::InteractableAt(GetSceneObject());
}

Graphic* Selectable::GetTargetGraphic() const {
    if (Graphic* graphic = _targetGraphic.Get()) return graphic;
    return GetSceneObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

} // namespace Engine
