#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace AppScenes {

// The catalogue's part of the main scene: the API client, stock status, pictograms, wine lookups and the
// connectivity check, with the no-connection screen (at start) and popup (later losses), each with its
// retry button.
class CatalogueObjects {
public:
    static constexpr const char* NoConnectionKey = "NoConnection";
    static constexpr const char* NoConnectionPopupKey = "NoConnectionPopup";
    // Above the gates and the loading screen: nothing can be done offline.
    static constexpr int NoConnectionOrder = 40;

    // The managers go under `managers`; the return-to-home routine selects the home tab of `tabBar`.
    static void Build(Engine::Scene& scene, Engine::SceneObject& managers,
                      Gui::Components::TabBar::TabBarController& tabBar);
};

} // namespace AppScenes
