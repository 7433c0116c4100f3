#pragma once
#include <filesystem>
#include <memory>

class DisplayReferences;

namespace AppScenes {

// The authored look of the 3-D wine panels over catalogue pages, in the app's colours: backgrounds
// "Creme", "Ivoire" and "Sable", and one per wine colour ("Rouge", "Blanc", "Rosé"); a region map per region
// of the sample catalogue (by its name, a blank map otherwise); a food pictogram per pairing key
// ("pictoFoodCheese", ...). Template 0 is the full panel (price or mark, keeping time, region map, pairing),
// template 1 the compact one (price or mark, keeping time). Sizes are scene units over a page 1 wide; text is
// drawn at 1600 pixels a unit, crisp at arm's length.
class WinePanelLook {
public:
    static constexpr float Width = 0.36f, Height = 0.13f;

    // Pictures from the app's assets (region maps, pictograms).
    static std::shared_ptr<DisplayReferences> Build(const std::filesystem::path& assets);
};

} // namespace AppScenes
