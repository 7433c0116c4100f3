#pragma once
#include <string>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace AppScenes {

// The main scene's side of scanning: the scan tab's screen, the scanning tutorial, the camera permission
// page and the system-style dialog that asks for the camera where the system has none.
class ScanPages {
public:
    // Adds the page's controls to `container` and its screen to `root`; false for other keys.
    static bool Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container);
    // The permission dialog over everything, and the camera permission manager.
    static void BuildPermissionDialog(Engine::Scene& scene);
    // Points the pages at each other once every screen exists.
    static void Link(Engine::Scene& scene);
};

} // namespace AppScenes
