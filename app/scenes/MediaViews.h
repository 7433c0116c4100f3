#pragma once

namespace Engine {
class SceneObject;
}

namespace Gui::Screen::MainScene {
class MediasContainer;
}

namespace AppScenes {

// The media block of the wine sheet in the app's look: the carousel (video page and picture pages from
// templates built here), and the full-screen gallery and player over the whole screen.
class MediaViews {
public:
    // `block` is the carousel's place in the page, `overlayParent` the sheet's full-screen root.
    static Gui::Screen::MainScene::MediasContainer& Build(Engine::SceneObject& block,
                                                          Engine::SceneObject& overlayParent);
};

} // namespace AppScenes
