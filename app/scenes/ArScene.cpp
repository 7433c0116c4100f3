#include "app/scenes/ArScene.h"

#include "app/core/Managers/MainManager.h"
#include "app/scenes/ScannerView.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/ImageShape.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {
using Engine::RectTransform;
using Engine::SceneObject;
} // namespace

void ArScene::Register() {
    Engine::Scenes::RegisterBuilder(Managers::MainManager::ARSCENE_NAME, &ArScene::Build);
}

void ArScene::Build(Engine::Scene& scene) {
    scene.CreateObject("AR Camera").AddComponent<Engine::Camera>().SetDepth(1);

    SceneObject& overlay = scene.CreateObject("ScannerOverlay", std::make_unique<RectTransform>());
    RectTransform::Of(overlay)->Stretch();
    overlay.AddComponent<Engine::Canvas>().SetSortingOrder(4);
    auto& scaler = overlay.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);

    SceneObject& shade = RectTransform::CreateObject("Shade", &overlay);
    // Above the tab bar, which stays at hand to leave the scan tab.
    RectTransform::Of(shade)->Stretch();
    RectTransform::Of(shade)->SetSizeDelta({0, -Theme::BottomBarHeight});
    RectTransform::Of(shade)->SetAnchoredPosition({0, Theme::BottomBarHeight / 2});
    shade.AddComponent<Engine::Image>().SetColor(Theme::Charcoal);

    ScannerView::Build(scene);
}

} // namespace AppScenes
