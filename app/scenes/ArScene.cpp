#include "app/scenes/ArScene.h"

#include "app/core/Managers/MainManager.h"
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
    RectTransform::Of(shade)->Stretch();
    shade.AddComponent<Engine::Image>().SetColor(Theme::Charcoal);

    // The aiming frame: a light rounded outline in the middle of the view.
    SceneObject& frame = RectTransform::CreateObject("Frame", &overlay);
    auto& frameRect = *RectTransform::Of(frame);
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetSizeDelta({Theme::Space(100), Theme::Space(70)});
    frame.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    frame.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(4));
    SceneObject& window = RectTransform::CreateObject("Window", &frame);
    auto& windowRect = *RectTransform::Of(window);
    windowRect.Stretch();
    windowRect.SetSizeDelta({-Theme::Space(2), -Theme::Space(2)});
    window.AddComponent<Engine::Image>().SetColor(Theme::Charcoal);
    window.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(3));

    SceneObject& hint = RectTransform::CreateObject("Hint", &overlay);
    auto& hintRect = *RectTransform::Of(hint);
    hintRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    hintRect.SetAnchoredPosition({0, -Theme::Space(50)});
    hintRect.SetSizeDelta({-Theme::Space(12), Theme::Space(14)});
    Widgets::Label(hint, "Visez une page du catalogue ou le code-barres d’une bouteille",
                   {Theme::TextFamily, Theme::BodySize, Theme::Cream});
}

} // namespace AppScenes
