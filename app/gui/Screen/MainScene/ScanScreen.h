#pragma once
#include "app/gui/Screen/Base/AnimatedScreen.h"

namespace Gui::Screen::ArScene {
class TutorialScreen;
}

namespace Gui::Screen::MainScene {

// The scan tab: once the scanning tutorial was seen and the camera permission granted, it loads the AR
// scene over the main scene and fades its own content away so the camera shows through.
class ScanScreen : public Base::AnimatedScreen {
public:
    static constexpr float ContentFadeOutSeconds = 0.5f;

    Engine::WeakRef<ArScene::TutorialScreen> tutorialScreen;

    void TryToDisplayArScene();
    // Hides "CameraPermission" and returns true when the permission is granted; shows it otherwise.
    bool CheckCameraPermission();
    // Shows "Tutorial" and returns false until it was watched.
    bool CheckTutorialWatched();
    void OnTutorialEnd();

    void OnDisplay(Interface::IScreen& screen) override;
    void OnDisplayTransitionEnd() override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnStart() override;

private:
    bool _cameraAsked = false; // the AR scene was asked for during this visit
};

} // namespace Gui::Screen::MainScene
