#include "app/scenes/ArScene.h"

#include "app/ar/Scanning/AutoFocusSettings.h"
#include "app/ar/Scanning/CameraAutofocus.h"
#include "app/ar/Scanning/TapHandler.h"
#include "app/ar/Session/SessionPlatform.h"
#include "app/core/Managers/MainManager.h"
#include "app/scenes/CatalogueScanView.h"
#include "app/scenes/ScannerView.h"
#include "app/scenes/Theme.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"
#include "sdk/ar/ArSession.h"

namespace AppScenes {

void ArScene::Register() {
    Engine::Scenes::RegisterBuilder(Managers::MainManager::ARSCENE_NAME, &ArScene::Build);
}

void ArScene::Build(Engine::Scene& scene) {
    // The camera shows the AR session's camera picture behind the content, through that camera's lens.
    Engine::SceneObject& camera = scene.CreateObject("AR Camera");
    auto& view = camera.AddComponent<Engine::Camera>();
    view.SetDepth(1);
    // The scene is in metres and the content stands on a page held a hand's length away.
    view.SetNearClip(0.02f);
    camera.AddComponent<Engine::CameraBackground>().SetColor(Theme::Charcoal);
    camera.AddComponent<Engine::CameraLens>();
    camera.AddComponent<Sdk::Ar::ArSession>();
    camera.AddComponent<Ar::Session::SessionPlatform>();
    // Barcodes are read sharp only in continuous autofocus; the three ask for the same mode, so they agree.
    camera.AddComponent<CameraAutofocus>();
    camera.AddComponent<AutoFocusSettings>();
    camera.AddComponent<TapHandler>();

    ScannerView::Build(scene);
    CatalogueScanView::Build(scene);
}

} // namespace AppScenes
