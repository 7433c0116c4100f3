#include "app/gui/Screen/Base/RippleAnimationInfos.h"

#include "app/core/Extensions/RectTransformExtensions.h"
#include "app/core/Extensions/TransformExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Screen::Base {

Engine::Vector2 RippleAnimationInfos::GetStartPosition() const {
    const Engine::RectTransform* area = container.Get();
    if (!startAtMousePosition || !area) return startPosition;
    // The pointer is in screen pixels, the ripple is placed in the canvas's units: a phone narrower than
    // the reference layout scales the canvas down.
    const Engine::Vector2 offset = Extensions::RectTransformExtensions::GetMouseClickPosition(*area);
    const Engine::Vector3 scale = area->GetLossyScale();
    return {scale.x != 0 ? offset.x / scale.x : offset.x, scale.y != 0 ? offset.y / scale.y : offset.y};
}

void RippleAnimationInfos::ResetRipple() const {
    Engine::Image* image = ripple.Get();
    if (!image) return;
    Extensions::TransformExtensions::ResetLocalValues(image->GetRectTransform());
    image->GetSceneObject().SetActive(false);
}

} // namespace Gui::Screen::Base
