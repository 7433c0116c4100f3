#pragma once
#include "app/gui/Screen/Base/InOutTransition.h"
#include "app/gui/Screen/Base/RippleAnimationInfos.h"
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Base/TransitionType.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

namespace Engine {
class CanvasGroup;
}

namespace Gui::Screen::Base {

// A screen with an entrance (a ripple, then its content fading in) and an exit delayed by 0.4 s. It
// listens to its own display and hide notifications.
class AnimatedScreen : public Screen, public Interface::IScreenListener {
public:
    static constexpr double ExitDelay = 0.4;
    static constexpr float ContentFadeSeconds = 0.4f;

    Engine::WeakRef<Engine::CanvasGroup> containerCanvasGroup;
    TransitionType transitionType = TransitionType::Ripple;
    InOutTransition inOutTransition = InOutTransition::In;
    RippleAnimationInfos rippleAnim;

    void Display(bool display) override;
    // Fades the content in; a subclass that overrides it calls it first.
    virtual void OnDisplayTransitionEnd();
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::Base
