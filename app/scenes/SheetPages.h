#pragma once
#include "app/scenes/PageScreens.h"

namespace Engine {
class SceneObject;
}

namespace Gui::Screen::Base {
class AnimatedScreen;
}

namespace AppScenes {

// The pages with a screen class of their own: the wine sheet ("Wine"), the tasting sheet ("Tasting"), the
// favourites tab ("Favorites") and the cart ("Cart").
class SheetPages {
public:
    // Builds the page's content into `container` and adds its screen to `root`; for any other key, a plain
    // animated screen.
    static Gui::Screen::Base::AnimatedScreen&
    AddScreen(const PageScreens::Page& page, Engine::SceneObject& root, Engine::SceneObject& container);
};

} // namespace AppScenes
