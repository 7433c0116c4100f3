#pragma once
#include "engine/ui/Color.h"

#include <memory>

namespace Engine {
class Sprite;
}

namespace ToastSystem::Data {

// A picture and a background colour per toast type.
struct ToastStyle {
    std::shared_ptr<Engine::Sprite> successSprite;
    Engine::Color successColor;
    std::shared_ptr<Engine::Sprite> errorSprite;
    Engine::Color errorColor;
    std::shared_ptr<Engine::Sprite> warningSprite;
    Engine::Color warningColor;
    std::shared_ptr<Engine::Sprite> infoSprite;
    Engine::Color infoColor;
};

} // namespace ToastSystem::Data
