#include "app/core/Managers/MainManager.h"

#include "app/core/Static/AppData.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Culture.h"

namespace Managers {

void MainManager::OnEnable() {
    _sceneLoaded = Engine::Scenes::Get().SceneLoaded.Add(
        *this, [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void MainManager::OnDisable() { Engine::Scenes::Get().SceneLoaded.Remove(_sceneLoaded); }

void MainManager::OnStart() { Engine::Strings::Culture::SetCurrent(Engine::Strings::Culture::French()); }

void MainManager::DisplayArScene() {
    // A late request (the tab's entrance ending after the tab was left) opens nothing.
    if (!shouldDisplayArScene) return;
    if (mainHeader) mainHeader->SetActive(false);
    Engine::Scenes& scenes = Engine::Scenes::Get();
    // A scene still there but about to go (the tab was left a moment ago) is loaded again after it goes.
    if (!scenes.IsLoaded(ARSCENE_NAME) || scenes.IsUnloadPending(ARSCENE_NAME))
        scenes.LoadAsync(ARSCENE_NAME, Engine::LoadSceneMode::Additive);
}

void MainManager::CloseArScene() {
    shouldDisplayArScene = false;
    if (mainHeader) mainHeader->SetActive(true);
    if (mainBackground) mainBackground->SetActive(true);
    Engine::Scenes& scenes = Engine::Scenes::Get();
    if (!scenes.IsLoaded(ARSCENE_NAME)) return;
    if (mainCamera) mainCamera->SetEnabled(true);
    scenes.UnloadAsync(ARSCENE_NAME);
}

void MainManager::OnArSceneCovered(bool covered) {
    if (shouldDisplayArScene && mainHeader) mainHeader->SetActive(covered);
}

void MainManager::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    if (scene.GetName() != ARSCENE_NAME) return;
    if (shouldDisplayArScene) {
        if (mainCamera) mainCamera->SetEnabled(false);
        if (mainBackground) mainBackground->SetActive(false);
    } else {
        // The scan screen was left while the scene was loading.
        CloseArScene();
    }
}

bool MainManager::IsFirstTimeInApp() {
    return Engine::Preferences::Current().GetInt(Static::AppData::FirstTimePrefsKey) == 0;
}

void MainManager::SetIsFirstTimeInApp(bool firstTime) {
    Engine::Preferences::Current().SetInt(Static::AppData::FirstTimePrefsKey, firstTime ? 0 : 1);
}

void MainManager::CloseOnBoardingScreen() {
    SetIsFirstTimeInApp(true);
    if (GuiManager* gui = GuiManager::Instance()) gui->HideScreen("OnBoarding");
}

} // namespace Managers
