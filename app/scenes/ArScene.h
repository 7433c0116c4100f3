#pragma once

namespace Engine {
class Scene;
}

namespace AppScenes {

// The AR scene, loaded over the main scene while the scanner is open: its camera and the scanner overlay.
class ArScene {
public:
    static void Register();
    static void Build(Engine::Scene& scene);
};

} // namespace AppScenes
