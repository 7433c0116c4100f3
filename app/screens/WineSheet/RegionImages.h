#pragma once
#include <memory>
#include <string>

namespace Engine {
class Sprite;
}

namespace Gui::Screen::MainScene {

// A region of the catalogue, as the catalogue spells it, and the picture of its map.
struct RegionImages {
    std::string regionName;
    std::shared_ptr<Engine::Sprite> regionImage;
};

} // namespace Gui::Screen::MainScene
