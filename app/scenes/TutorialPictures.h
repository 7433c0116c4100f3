#pragma once
#include <memory>

namespace Engine {
class Sprite;
}

namespace AppScenes {

// The pictures of the scanning tutorial and of the camera permission page, drawn in the app's palette.
class TutorialPictures {
public:
    static constexpr int Width = 720;
    static constexpr int Height = 540;

    // A bottle whose barcode sits in the viewfinder.
    static std::shared_ptr<Engine::Sprite> Barcode();
    // A label framed by the viewfinder's corners, a scan line across it.
    static std::shared_ptr<Engine::Sprite> Label();
    // The open catalogue under a phone, a wine of its page touched.
    static std::shared_ptr<Engine::Sprite> Catalogue();
    // A camera.
    static std::shared_ptr<Engine::Sprite> Camera();
};

} // namespace AppScenes
