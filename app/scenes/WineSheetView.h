#pragma once
#include "app/screens/WineSheet/RegionImages.h"

#include <filesystem>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Gui::Screen::MainScene {
class WineScreen;
}

namespace AppScenes {

// The wine sheet in the app's look, one page that scrolls: the wine's summary card with its buttons, the
// carousel, the details, the critic's comment, the estate with its region's map, similar wines and the
// price at the bottom; its full-screen gallery and player over everything.
class WineSheetView {
public:
    // Fills the page `container` of the sheet's root `root` and adds the screen to `root`.
    static Gui::Screen::MainScene::WineScreen& Build(Engine::SceneObject& root,
                                                     Engine::SceneObject& container);
    // The maps listed in "<folder>/regions.json"; a file that cannot be read is logged and left out.
    static std::vector<Gui::Screen::MainScene::RegionImages>
    LoadRegionImages(const std::filesystem::path& folder);
};

} // namespace AppScenes
