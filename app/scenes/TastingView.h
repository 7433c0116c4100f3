#pragma once

namespace Engine {
class SceneObject;
}

namespace Gui::Screen::MainScene {
class TastingScreen;
}

namespace AppScenes {

// The tasting sheet in the app's look: one page of cards (temperature, robe, nose, mouth, the meals with
// their pictograms, and the two gauges).
class TastingView {
public:
    static Gui::Screen::MainScene::TastingScreen& Build(Engine::SceneObject& root,
                                                        Engine::SceneObject& container);
};

} // namespace AppScenes
