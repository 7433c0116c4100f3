#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Scenes.h"
#include "engine/scene3d/Camera.h"

namespace Managers {

// Owns the switch between the main scene and the additively loaded AR scene, the French culture of the
// run and the first-launch flag.
class MainManager : public Helpers::Singletons::SceneSingleton<MainManager> {
public:
    static constexpr const char* ARSCENE_NAME = "ARScene";

    // Set by the scene: the main camera, off while the AR scene is shown, and the header bar, hidden then.
    Engine::WeakRef<Engine::Camera> mainCamera;
    Engine::WeakRef<Engine::SceneObject> mainHeader;
    // The app's backdrop, behind every page: it goes while the AR scene shows the camera picture.
    Engine::WeakRef<Engine::SceneObject> mainBackground;
    // True while the scan screen wants the AR scene.
    bool shouldDisplayArScene = false;

    void DisplayArScene();
    void CloseArScene();
    // A page laid out under the header covers the AR scene's camera (true) or leaves it (false): the header
    // comes back meanwhile, or the camera would show through the strip above the page.
    void OnArSceneCovered(bool covered);

    // True until the onboarding has been finished ("FirstTime21" absent or 0).
    static bool IsFirstTimeInApp();
    // Stores 0 (offer the onboarding at the next start) for true, 1 (finished) for false, so the flag reads
    // back as written.
    static void SetIsFirstTimeInApp(bool firstTime);
    // Offers the onboarding again at the next start, and hides it.
    void CloseOnBoardingScreen();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

private:
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

    Engine::EventConnection _sceneLoaded = 0;
};

} // namespace Managers
