#pragma once

namespace Engine {
class Scene;
}

namespace AppScenes {

// The AR scene's scanning: its managers (scan modes, AR session, cloud recognition, barcode scanner), the
// viewfinder overlay with the mode switch and the photo button, the similar labels and the one-time guide
// to the modes.
class ScannerView {
public:
    static void Build(Engine::Scene& scene);
};

} // namespace AppScenes
