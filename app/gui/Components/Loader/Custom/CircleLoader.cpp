/*
 * Animates a radially filled image with two endless tweens, one for the fill and one for the
 * rotation. Playing creates them on first use and resumes them afterwards, pausing keeps them, and
 * stopping discards them. Hiding the object stops the animation, and showing it again starts it
 * afresh when playOnCreation is set.
 */
#include "app/gui/Components/Loader/Custom/CircleLoader.h"

#include "engine/core/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace Gui::Components::Loader::Custom {

namespace {
constexpr float FullFill = 0.9f;
constexpr float SmallFill = 0.25f;
// One way takes 2.5 s, so shrinking from 0.9 to 0.25 and growing back takes 5 s.
constexpr float FillSeconds = 2.5f;
// -40 degrees every 0.1 s: 400 degrees a second.
constexpr float SpinStep = -40;
constexpr float SpinSeconds = 0.1f;
} // namespace

void CircleLoader::OnCreate() {
    Loader::OnCreate();
    // Without an image the base has left ImageRef null, and there is nothing to set up.
    if (!ImageRef) return;
    ImageRef->SetType(Engine::Image::Type::Filled);
    ImageRef->SetFillMethod(Engine::Image::FillMethod::Radial360);
    ImageRef->SetFillOrigin(Engine::Image::FillOrigin::Top);
}

void CircleLoader::OnEnable() {
    // If OnCreate has already started the tweens, this only plays them again and adds no second
    // pair.
    if (playOnCreation) PlayLoaderAnimation();
}

void CircleLoader::OnDisable() { StopLoaderAnimation(); }

void CircleLoader::PlayLoaderAnimation() {
    if (!ImageRef) return;
    if (TweenAnimations.empty()) {
        ImageRef->SetFillAmount(FullFill);
        TweenAnimations.push_back(Engine::UiTweens::FillAmount(*ImageRef, SmallFill, FillSeconds)
                                      .StartingAt(FullFill)
                                      .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::BackAndForth));
        // Stopping can leave the ring at any angle, so a new spin begins from zero.
        GetTransform().SetLocalRotation(Engine::Quaternion::Identity());
        // Each repeat goes on from where the last ended: -40, -80 and so on, a full turn after
        // nine steps or 0.9 s. Linear easing keeps the speed even across the steps.
        TweenAnimations.push_back(
            Engine::TransformTweens::LocalRotation(GetTransform(), {0, 0, SpinStep}, SpinSeconds)
                .Repeat(Engine::TweenHandle::Forever, Engine::LoopMode::Incremental)
                .WithEase(Engine::Ease::Linear));
    }
    for (Engine::TweenHandle& tween : TweenAnimations) tween.Play();
}

void CircleLoader::PauseLoaderAnimation() {
    for (Engine::TweenHandle& tween : TweenAnimations) tween.Pause();
}

void CircleLoader::StopLoaderAnimation() {
    for (Engine::TweenHandle& tween : TweenAnimations) tween.Kill();
    // The empty vector is what tells the next play to build new tweens.
    TweenAnimations.clear();
}

} // namespace Gui::Components::Loader::Custom
