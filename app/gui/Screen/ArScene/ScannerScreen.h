/*
 * Declares the viewfinder as a screen that is also a screen listener, so that its own display
 * notifications can drive its animation. The links to scene objects are weak and are tested before
 * use, so a layout may leave some of them unset.
 */
#pragma once
#include "app/ar/Managers/ScanType.h"
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/core/Vector2.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Managers {
class ScanTypeManager;
}

namespace Gui::Screen::ArScene {

// The viewfinder over the camera: a scan line sweeping it, the framing of the current mode and its
// instruction.
class ScannerScreen : public Base::Screen, public Interface::IScreenListener {
public:
    // Time for one pass from end to end, not for the round trip.
    static constexpr float SweepSeconds = 3;
    static constexpr const char* DeviceText = "Positionnez le catalogue dans le viseur";
    static constexpr const char* BarCodeText =
        "Positionnez le code-barre de la bouteille dans le viseur puis prenez la photo lorsque celui-ci est "
        "bien visible et net.";

    Engine::WeakRef<Engine::RectTransform> scanLine;
    // Its height gives the ends of the sweep. It is read once, in OnStart, so a later resize does
    // not move them.
    Engine::WeakRef<Engine::RectTransform> container;
    Engine::WeakRef<Engine::Text> messageText;
    Engine::WeakRef<Engine::SceneObject> barcodeBackground;
    Engine::WeakRef<Engine::SceneObject> largeCorners;
    // Whose mode changes it follows; the scene's manager when unset.
    Engine::WeakRef<Managers::ScanTypeManager> scanTypeManager;

    void OnScanTypeChanged(Managers::ScanType scanType);
    void EnableBackground(bool enable);
    void ActivateBarCodeBackground(bool activate);
    // Has no effect before OnStart or without a scan line.
    void StartAnimation();
    void PauseAnimation();

    void OnDisplay(Interface::IScreen&) override { StartAnimation(); }
    void OnHide(Interface::IScreen&) override { PauseAnimation(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    // Both ends share the line's own x; the tween uses only their y.
    Engine::Vector2 _topPosition;
    Engine::Vector2 _bottomPosition;
    Engine::TweenHandle _scanLineAnimation;
    // True once the two ends are measured.
    bool _started = false;
};

} // namespace Gui::Screen::ArScene
