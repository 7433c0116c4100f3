#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Color.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Gui::Screen::Base {

// How a screen's ripple entrance looks: the circle that grows from the touch point over the container.
struct RippleAnimationInfos {
    Engine::WeakRef<Engine::Image> ripple;
    Engine::WeakRef<Engine::RectTransform> container;
    float animationDuration = 0.4f;
    int scaleFactor = 25;
    // Kept with the settings; the animation always eases in-out quadratic.
    Engine::Ease ease = Engine::Ease::QuadInOut;
    bool startAtMousePosition = true;
    Engine::Vector2 startPosition;
    Engine::Color color;
    bool fadeRipple = false;

    // The pointer relative to the container's bottom-left corner in the container's units, or the fixed
    // start position.
    Engine::Vector2 GetStartPosition() const;
    // Back at the origin, unscaled, unrotated and inactive.
    void ResetRipple() const;
};

} // namespace Gui::Screen::Base
