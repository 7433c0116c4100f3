#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace AppScenes {

// The home tab in the app's look: the headband, the quiz entry, the editor's category strips and the
// advice of the day, in one scrolling column; and the advice list screen "WineAdvices".
class HomeView {
public:
    static void Build(Engine::Scene& scene, Gui::Components::TabBar::TabBarController& tabBar);
    // The managers behind them.
    static void BuildManagers(Engine::SceneObject& managers);
};

} // namespace AppScenes
