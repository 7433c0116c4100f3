#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace AppScenes {

// The toasts' white line icons in a ring, drawn once per run: a check, a cross, an exclamation mark and
// an "i".
class ToastIcons {
public:
    static std::shared_ptr<Engine::Sprite> Success();
    static std::shared_ptr<Engine::Sprite> Error();
    static std::shared_ptr<Engine::Sprite> Warning();
    static std::shared_ptr<Engine::Sprite> Info();
};

} // namespace AppScenes
