/*
 * Checks a screen point against every enabled mask among an object's ancestors: nested masks must
 * all contain it, and a mask without a rectangle blocks nothing.
 */
#include "engine/ui/Mask.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

bool Mask::AllowsAt(const SceneObject& object, Vector2 screen) {
    for (const SceneObject* o = object.GetParent(); o; o = o->GetParent()) {
        const Mask* mask = o->GetComponent<Mask>();
        if (!mask || !mask->IsEnabled()) continue;
        const RectTransform* rect = RectTransform::Of(*o);
        if (rect && !rect->ContainsScreenPoint(screen)) return false;
    }
    return true;
}

} // namespace Engine
