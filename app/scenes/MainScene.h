#pragma once

namespace Engine {
class Scene;
}

namespace AppScenes {

// The main scene: the app's frame every screen sits in — a header bar, the content area and a bottom bar
// kept for the tabs — on a canvas scaled from the 1080 x 1920 reference layout.
class MainScene {
public:
    static constexpr const char* Name = "Main";

    static void Register();
    static void Build(Engine::Scene& scene);
};

} // namespace AppScenes
