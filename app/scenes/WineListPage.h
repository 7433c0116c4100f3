#pragma once

namespace Engine {
class SceneObject;
}
namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace AppScenes {

// What the pages listing the user's wines (favourites, cart, history) are made of: a scrolling column of
// wine rows and the block that stands in for it while the list is empty. Sizes are reference pixels.
class WineListPage {
public:
    // The rows, from `top` down to `bottom` above the page's bottom edge.
    static Gui::Components::List::Custom::WineGuiList& List(Engine::SceneObject& container, float top,
                                                            float bottom = 0);
    // An icon, a title and a line of help, from `top`; hidden until the screen says the list is empty.
    static Engine::SceneObject& Empty(Engine::SceneObject& container, float top, const char* icon,
                                      const char* title, const char* text);
};

} // namespace AppScenes
