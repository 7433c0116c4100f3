#pragma once

namespace Engine {
class SceneObject;
}
namespace Gui::Screen::Base {
class AnimatedScreen;
}

namespace AppScenes {

// The search tab in the app's look, inside the page's content area: the idle page with its entry field
// and filter button, the search module (field bar, history, suggestions, loader, results, no-result
// block) and the filter panel (chips of assets/content/search_filters.json and the price range).
class SearchView {
public:
    static constexpr float BarHeight = 144;
    static constexpr float ChipWidth = 320;
    static constexpr float ChipHeight = 88;

    static Gui::Screen::Base::AnimatedScreen& Build(Engine::SceneObject& root,
                                                    Engine::SceneObject& container);
};

} // namespace AppScenes
