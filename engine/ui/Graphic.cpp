/*
 * Answers whether a graphic is drawn, how opaque it is and whether a point hits it, by asking the
 * canvas, groups and masks around it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The cast is unchecked, so the object's transform must be a RectTransform.
RectTransform& Graphic::GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

Canvas* Graphic::GetCanvas() const { return Canvas::Of(GetSceneObject()); }

float Graphic::GetEffectiveAlpha() const { return _color.a * CanvasGroup::AlphaAt(GetSceneObject()); }

bool Graphic::IsDrawn() const {
    if (!IsEnabled() || !GetSceneObject().IsActiveInHierarchy()) return false;
    const Canvas* canvas = GetCanvas();
    return canvas && canvas->IsVisible();
}

bool Graphic::IsHitAt(Vector2 screen) const {
    const RectTransform* rect = RectTransform::Of(GetSceneObject());
    return rect && rect->ContainsScreenPoint(screen);
}

// Neither IsDrawn nor the raycast flag is consulted here; callers that care must check them.
// IsHitAt is virtual, so a derived shape narrows the test.
bool Graphic::HitTest(Vector2 screen) const {
    if (!IsHitAt(screen)) return false;
    if (!CanvasGroup::BlocksTouchesAt(GetSceneObject())) return false;
    return Mask::AllowsAt(GetSceneObject(), screen);
}

} // namespace Engine
