#pragma once

namespace Engine {
class SceneObject;
}

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace AppScenes {

// The bottom tab bar of the main scene: five items across the bar, each naming its screen by key, and
// a burgundy marker under the selected one.
class MainTabBar {
public:
    static constexpr const char* HomeKey = "Home";
    static constexpr const char* SearchKey = "Search";
    static constexpr const char* ScanKey = "Scan";
    static constexpr const char* FavoritesKey = "Favorites";
    static constexpr const char* AccountKey = "Account";

    // Fills `bar` (a rectangle along the bottom edge) with the items and the marker.
    static Gui::Components::TabBar::TabBarController& Build(Engine::SceneObject& bar);
};

} // namespace AppScenes
