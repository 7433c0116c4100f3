#include "app/scenes/ArScene.h"

#include "app/core/Managers/MainManager.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/ImageShape.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ar/ArSession.h"

namespace AppScenes {

namespace {
using Engine::RectTransform;
using Engine::SceneObject;
} // namespace

void ArScene::Register() {
    Engine::Scenes::RegisterBuilder(Managers::MainManager::ARSCENE_NAME, &ArScene::Build);
}

void ArScene::Build(Engine::Scene& scene) {
    // The camera shows the AR session's camera picture behind the content, through that camera's lens.
    SceneObject& camera = scene.CreateObject("AR Camera");
    camera.AddComponent<Engine::Camera>().SetDepth(1);
    camera.AddComponent<Engine::CameraBackground>().SetColor(Theme::Charcoal);
    camera.AddComponent<Engine::CameraLens>();
    camera.AddComponent<Sdk::Ar::ArSession>();

    SceneObject& overlay = scene.CreateObject("ScannerOverlay", std::make_unique<RectTransform>());
    RectTransform::Of(overlay)->Stretch();
    overlay.AddComponent<Engine::Canvas>().SetSortingOrder(4);
    auto& scaler = overlay.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);

    // The aiming frame: four light bars around the middle of the view, the camera picture seen through it.
    SceneObject& frame = RectTransform::CreateObject("Frame", &overlay);
    auto& frameRect = *RectTransform::Of(frame);
    frameRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    frameRect.SetSizeDelta({Theme::Space(100), Theme::Space(70)});
    struct Bar {
        const char* name;
        Engine::Vector2 anchorMin, anchorMax, size;
    };
    const float thickness = Theme::Space(1);
    for (const Bar& bar :
         {Bar{"Top", {0, 1}, {1, 1}, {0, thickness}}, Bar{"Bottom", {0, 0}, {1, 0}, {0, thickness}},
          Bar{"Left", {0, 0}, {0, 1}, {thickness, 0}}, Bar{"Right", {1, 0}, {1, 1}, {thickness, 0}}}) {
        SceneObject& side = RectTransform::CreateObject(bar.name, &frame);
        auto& sideRect = *RectTransform::Of(side);
        sideRect.SetAnchors(bar.anchorMin, bar.anchorMax);
        sideRect.SetSizeDelta(bar.size);
        side.AddComponent<Engine::Image>().SetColor(Theme::Cream);
        side.AddComponent<Engine::ImageShape>().SetCornerRadius(thickness / 2);
    }

    // The hint sits on a dark band so that it reads over any camera picture.
    SceneObject& band = RectTransform::CreateObject("HintBand", &overlay);
    auto& bandRect = *RectTransform::Of(band);
    bandRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    bandRect.SetAnchoredPosition({0, -Theme::Space(50)});
    bandRect.SetSizeDelta({-Theme::Space(8), Theme::Space(16)});
    band.AddComponent<Engine::Image>().SetColor(Theme::Charcoal.WithAlpha(0.7f));
    band.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(3));

    SceneObject& hint = RectTransform::CreateObject("Hint", &overlay);
    auto& hintRect = *RectTransform::Of(hint);
    hintRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    hintRect.SetAnchoredPosition({0, -Theme::Space(50)});
    hintRect.SetSizeDelta({-Theme::Space(12), Theme::Space(14)});
    Widgets::Label(hint, "Visez une page du catalogue ou le code-barres d’une bouteille",
                   {Theme::TextFamily, Theme::BodySize, Theme::Cream});
}

} // namespace AppScenes
