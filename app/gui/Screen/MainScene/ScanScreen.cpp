#include "app/gui/Screen/MainScene/ScanScreen.h"

#include "app/core/Managers/CameraPermissionManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/ArScene/TutorialScreen.h"
#include "app/gui/Tutorial/TutorialController.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace Gui::Screen::MainScene {

namespace {
constexpr const char* PermissionKey = "CameraPermission";
constexpr const char* TutorialKey = "Tutorial";
} // namespace

void ScanScreen::OnStart() {
    if (tutorialScreen) tutorialScreen->onTutorialEnd = Engine::Guarded(*this, [this] { OnTutorialEnd(); });
}

void ScanScreen::OnDisplay(Interface::IScreen& screen) {
    if (auto* main = Managers::MainManager::Instance()) main->shouldDisplayArScene = true;
    AnimatedScreen::OnDisplay(screen);
    // With nothing to ask first, the camera opens while the tab's entrance plays rather than after it.
    auto* permission = Managers::CameraPermissionManager::Instance();
    if (Tutorial::TutorialController::IsTutorialWatched() && permission && permission->HasAuthorization())
        TryToDisplayArScene();
}

void ScanScreen::OnDisplayTransitionEnd() {
    // The content already gave way to the camera: it does not come back.
    if (_cameraAsked) return;
    AnimatedScreen::OnDisplayTransitionEnd();
    if (CheckTutorialWatched()) TryToDisplayArScene();
}

void ScanScreen::OnHide(Interface::IScreen& screen) {
    AnimatedScreen::OnHide(screen);
    // The next visit starts with a content that takes touches again until the camera opens.
    if (Engine::CanvasGroup* group = containerCanvasGroup.Get()) {
        group->SetAlpha(0);
        group->SetBlocksTouches(true);
        group->SetInteractable(true);
    }
    _cameraAsked = false;
    if (auto* main = Managers::MainManager::Instance()) main->CloseArScene();
    // The tab's own pages go with it.
    if (auto* gui = Managers::GuiManager::Instance()) {
        gui->HideScreen(TutorialKey);
        gui->HideScreen(PermissionKey);
    }
}

bool ScanScreen::CheckCameraPermission() {
    auto* permission = Managers::CameraPermissionManager::Instance();
    auto* gui = Managers::GuiManager::Instance();
    const bool granted = permission && permission->HasAuthorization();
    if (gui) {
        if (granted)
            gui->HideScreen(PermissionKey);
        else
            gui->DisplayScreen(PermissionKey);
    }
    return granted;
}

bool ScanScreen::CheckTutorialWatched() {
    if (Tutorial::TutorialController::IsTutorialWatched()) return true;
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen(TutorialKey);
    return false;
}

void ScanScreen::OnTutorialEnd() {
    // The tutorial may end after the tab was left.
    if (IsDisplay()) TryToDisplayArScene();
}

void ScanScreen::TryToDisplayArScene() {
    if (!CheckCameraPermission()) return;
    _cameraAsked = true;
    if (auto* main = Managers::MainManager::Instance()) main->DisplayArScene();
    if (Engine::CanvasGroup* group = containerCanvasGroup.Get()) {
        Engine::UiTweens::Alpha(*group, 0, ContentFadeOutSeconds);
        group->SetBlocksTouches(false);
        group->SetInteractable(false);
    }
}

} // namespace Gui::Screen::MainScene
