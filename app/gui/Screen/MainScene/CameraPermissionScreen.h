#pragma once
#include "app/gui/Screen/Base/Screen.h"

namespace Gui::Screen::MainScene {

class ScanScreen;

// Explains why the camera is needed and asks for it; after a refusal, a denied message with a retry button.
class CameraPermissionScreen : public Base::Screen {
public:
    static constexpr const char* Key = "CameraPermission";

    Engine::WeakRef<Engine::SceneObject> askPermissionContainer;
    Engine::WeakRef<Engine::SceneObject> androidDeniedContainer;
    // The other mobile platform's denied message; never shown here.
    Engine::WeakRef<Engine::SceneObject> iosDeniedContainer;
    Engine::WeakRef<ScanScreen> scanScreen;

    void OnAskPermissionButtonClick();
    void AuthorizationCallback();
    // Opens the camera once the permission was granted in the system settings; nothing otherwise.
    void OnRetryButtonClick();

protected:
    void OnCreate() override;

private:
    void ShowContainers(bool ask, bool denied);
};

} // namespace Gui::Screen::MainScene
