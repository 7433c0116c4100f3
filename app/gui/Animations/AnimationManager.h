#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <functional>

namespace Engine {
class Image;
}

namespace Gui::Screen::Base {
struct RippleAnimationInfos;
}

namespace Gui::Animations {

// Plays the screens' entrance animations.
class AnimationManager : public Helpers::Singletons::SceneSingleton<AnimationManager> {
public:
    Engine::WeakRef<Engine::Image> circle;

    // Grows the ripple from its start position over the container, then calls `onComplete` and puts the
    // ripple back 0.4 s later.
    void PlayRippleAnim(const Screen::Base::RippleAnimationInfos& rippleAnimationInfos,
                        std::function<void()> onComplete);

protected:
    void OnCreate() override;
};

} // namespace Gui::Animations
