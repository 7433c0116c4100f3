#include "app/gui/Screen/Base/AnimatedScreen.h"

#include "app/core/Static/StaticMethods.h"
#include "app/gui/Animations/AnimationManager.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace Gui::Screen::Base {

void AnimatedScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
}

void AnimatedScreen::Display(bool display) {
    // Any pending delayed hide is cancelled by a new call either way.
    StopAllRoutines();
    if (display) {
        if (!IsDisplay()) DisplayCanvas();
        return;
    }
    if (inOutTransition == InOutTransition::In) {
        HideCanvas();
        return;
    }
    StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(ExitDelay, [this] { HideCanvas(); }));
}

void AnimatedScreen::OnDisplayTransitionEnd() {
    if (Engine::CanvasGroup* group = containerCanvasGroup.Get())
        Engine::UiTweens::Alpha(*group, 1, ContentFadeSeconds).StartingAt(0.0f);
}

void AnimatedScreen::OnDisplay(Interface::IScreen&) {
    if (Engine::CanvasGroup* group = containerCanvasGroup.Get()) group->SetAlpha(0);
    if (inOutTransition == InOutTransition::Out) return;
    switch (transitionType) {
    case TransitionType::Ripple: {
        // A canvas shown this frame still has the size and scale it had when last shown (or none yet):
        // the ripple's start under the finger needs them for the screen as it is now.
        if (auto* ui = Engine::UiSystem::Current()) ui->UpdateNow();
        auto end = Engine::Guarded(*this, [this] { OnDisplayTransitionEnd(); });
        if (auto* animations = Animations::AnimationManager::Instance()) {
            animations->PlayRippleAnim(rippleAnim, end);
        } else {
            Engine::Log::Error("Screen \"" + key +
                               "\": no animation manager; the content is shown without its ripple");
            end();
        }
        return;
    }
    case TransitionType::Fade:
    case TransitionType::Scale:
        return;
    }
    Engine::Log::Error("Screen \"" + key + "\": transitionType " +
                       std::to_string(static_cast<int>(transitionType)) + " is out of range");
}

void AnimatedScreen::OnHide(Interface::IScreen&) {
    Engine::CanvasGroup* group = containerCanvasGroup.Get();
    if (!group) return;
    // A fade-in still running would bring the content back.
    Engine::TweenSystem::Current().KillTweensOf(*group);
    group->SetAlpha(0);
}

} // namespace Gui::Screen::Base
