#pragma once
#include "engine/image/Sprite.h"

#include <memory>
#include <string>

namespace Pictos {

// One pictogram key and the sprite that shows it.
struct PictoData {
    std::string key;
    std::shared_ptr<Engine::Sprite> sprite;
};

} // namespace Pictos
