#pragma once

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace AppScenes {

// The main scene: the app's frame every screen sits in — a header bar, the content area and the tab bar —
// on a canvas scaled from the 1080 x 1920 reference layout; the screens, one per key; the toasts; the
// managers and the main camera.
class MainScene {
public:
    static constexpr const char* Name = "Main";

    static void Register();
    static void Build(Engine::Scene& scene);
    // The frame alone: "MainCanvas" with its "Header", "Content" and "BottomBar".
    static Engine::SceneObject& BuildFrame(Engine::Scene& scene);
};

} // namespace AppScenes
