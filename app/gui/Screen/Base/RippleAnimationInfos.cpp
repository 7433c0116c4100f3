#include "app/gui/Screen/Base/RippleAnimationInfos.h"

#include "app/core/Extensions/RectTransformExtensions.h"
#include "app/core/Extensions/TransformExtensions.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Screen::Base {

Engine::Vector2 RippleAnimationInfos::GetStartPosition() const {
    if (startAtMousePosition && container)
        return Extensions::RectTransformExtensions::GetMouseClickPosition(*container.Get());
    return startPosition;
}

void RippleAnimationInfos::ResetRipple() const {
    Engine::Image* image = ripple.Get();
    if (!image) return;
    Extensions::TransformExtensions::ResetLocalValues(image->GetRectTransform());
    image->GetSceneObject().SetActive(false);
}

} // namespace Gui::Screen::Base
