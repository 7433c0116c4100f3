#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace AppScenes {

// The rating stars in white, tinted where they are shown, drawn once per run large enough to stay sharp on
// the densest screens: a filled star and its outline.
class StarSprites {
public:
    static std::shared_ptr<Engine::Sprite> Full();
    static std::shared_ptr<Engine::Sprite> Outline();
};

} // namespace AppScenes
