#pragma once

namespace Engine {
class SceneObject;
}
namespace Gui::Screen::Base {
class AnimatedScreen;
}

namespace AppScenes {

// The pages of the user's lists on their page frames: the favourites tab (the backup entries, the kept
// wines, and a selection to pick from while there are none) and the cart page (its wines and the hand-over
// to the shop).
class ListScreensView {
public:
    static Gui::Screen::Base::AnimatedScreen& Favorites(Engine::SceneObject& root,
                                                        Engine::SceneObject& container);
    static Gui::Screen::Base::AnimatedScreen& Cart(Engine::SceneObject& root, Engine::SceneObject& container,
                                                   int sortingOrder);
};

} // namespace AppScenes
