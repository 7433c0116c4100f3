/*
 * Switches between a page that asks for the camera and one that says it was refused. The ask
 * button hands a callback to the permission manager; when it runs, either the scan screen is told
 * to open the camera or the denied page replaces the question. Retry reads the authorization again
 * without asking for it.
 */
#include "app/gui/Screen/MainScene/CameraPermissionScreen.h"

#include "app/core/Managers/CameraPermissionManager.h"
#include "app/gui/Screen/MainScene/ScanScreen.h"

namespace Gui::Screen::MainScene {

void CameraPermissionScreen::OnCreate() {
    // Hidden like every screen: the return-to-home routine would hide it anyway, and until then it would show
    // under the loading screen.
    Screen::OnCreate();
    ShowContainers(true, false);
}

void CameraPermissionScreen::ShowContainers(bool ask, bool denied) {
    if (askPermissionContainer) askPermissionContainer->SetActive(ask);
    if (androidDeniedContainer) androidDeniedContainer->SetActive(denied);
    if (iosDeniedContainer) iosDeniedContainer->SetActive(false);
}

void CameraPermissionScreen::OnAskPermissionButtonClick() {
    if (auto* manager = Managers::CameraPermissionManager::Instance())
        manager->AskAuthorization(Engine::Guarded(*this, [this] { AuthorizationCallback(); }));
}

// The callback brings no result with it, so the outcome is read from the manager. A missing
// manager counts as a refusal.
void CameraPermissionScreen::AuthorizationCallback() {
    auto* manager = Managers::CameraPermissionManager::Instance();
    if (manager && manager->HasAuthorization()) {
        if (scanScreen) scanScreen->TryToDisplayArScene();
        return;
    }
    ShowContainers(false, true);
}

// While the permission is still refused the denied page stays as it is.
void CameraPermissionScreen::OnRetryButtonClick() {
    auto* manager = Managers::CameraPermissionManager::Instance();
    if (manager && manager->HasAuthorization() && scanScreen) scanScreen->TryToDisplayArScene();
}

} // namespace Gui::Screen::MainScene
