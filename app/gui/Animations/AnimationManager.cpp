/*
 * Plays the ripple that grows over a container before a page takes its place. Position and scale
 * are tweened on the same rect for the same duration, and the end of the scale tween drives what
 * follows: first the caller's callback, then a delayed reset of the ripple.
 */
#include "app/gui/Animations/AnimationManager.h"

#include "app/core/Static/StaticMethods.h"
#include "app/gui/Screen/Base/RippleAnimationInfos.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Animations {

namespace {
// The fade lasts 0.25 s whatever duration the growth is given.
constexpr float RippleFadeSeconds = 0.25f;
constexpr double RippleResetDelay = 0.4;
} // namespace

void AnimationManager::OnCreate() {
    // The circle stays hidden until a ripple is played; a scene without one is accepted.
    if (Engine::Image* image = circle.Get()) image->GetSceneObject().SetActive(false);
}

void AnimationManager::PlayRippleAnim(const Screen::Base::RippleAnimationInfos& rippleAnimationInfos,
                                      std::function<void()> onComplete) {
    Engine::Image* ripple = rippleAnimationInfos.ripple.Get();
    Engine::RectTransform* container = rippleAnimationInfos.container.Get();
    // The callback still runs when nothing can be animated, so a caller waiting for it to show its
    // page is not left hanging.
    if (!ripple || !container) {
        Engine::Log::Error("AnimationManager: the ripple animation has no ripple or no container");
        if (onComplete) onComplete();
        return;
    }
    const Engine::Vector2 start = rippleAnimationInfos.GetStartPosition();
    ripple->SetColor(rippleAnimationInfos.color);
    ripple->GetSceneObject().SetActive(true);
    if (rippleAnimationInfos.fadeRipple)
        Engine::UiTweens::Alpha(*ripple, 1, RippleFadeSeconds).StartingAt(0.0f);

    // For a container of 400 x 800, the anchored position ends at (200, 400).
    Engine::RectTransform& rect = ripple->GetRectTransform();
    const float duration = rippleAnimationInfos.animationDuration;
    const auto scale = static_cast<float>(rippleAnimationInfos.scaleFactor);
    // The ripple is anchored at the container's bottom-left corner: it ends centred on the container,
    // which the grown circle covers, so the page takes over from it without a jump.
    Engine::UiTweens::AnchoredPosition(rect, container->GetRect().Size() * 0.5f, duration)
        .StartingAt(start)
        .WithEase(Engine::Ease::QuadInOut);
    Engine::TransformTweens::LocalScale(rect, Engine::Vector3{scale, scale, scale}, duration)
        .StartingAt(Engine::Vector3::Zero())
        .WithEase(Engine::Ease::QuadInOut)
        .WhenDone(
            Engine::Guarded(*this, [this, infos = rippleAnimationInfos, onComplete = std::move(onComplete)] {
                // The callback runs while the grown circle still covers the container, and the
                // reset waits 0.4 s more. The infos are captured by value because the caller's
                // reference may be gone by then.
                if (onComplete) onComplete();
                StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(RippleResetDelay,
                                                                         [infos] { infos.ResetRipple(); }));
            }));
}

} // namespace Gui::Animations
