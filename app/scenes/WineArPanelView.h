#pragma once

namespace Engine {
class SceneObject;
}
namespace Managers {
class ArManager;
}

namespace AppScenes {

// The label panel of cloud recognition, on the AR scene's canvas `root`: a card along the bottom of the
// camera view with the wine's picture, name, producer, vintage, keeping time, rating and meals, and its
// button to the sheet. It slides up and fades in each time it shows a wine.
class WineArPanelView {
public:
    static void Build(Engine::SceneObject& root, Managers::ArManager& ar);
};

} // namespace AppScenes
