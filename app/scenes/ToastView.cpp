#include "app/scenes/ToastView.h"

#include "app/gui/ToastSystem/Gui/Builders/ToastBuilder.h"
#include "app/gui/ToastSystem/Gui/Screens/ToastScreen.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "app/scenes/Theme.h"
#include "app/scenes/ToastIcons.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

constexpr float CardHeight = Theme::Grid * 22;
constexpr float IconSide = Theme::Grid * 10;
constexpr float CloseSide = Theme::Grid * 12;
constexpr float ActionWidth = Theme::Grid * 28;
constexpr float ActionHeight = Theme::Grid * 11;

// A child anchored at one point of its parent (x from 0 to 1, vertically centred).
SceneObject& Child(const char* name, SceneObject& parent, float anchorX, Vector2 pivot, Vector2 position,
                   Vector2 size) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    rect.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

// White on the toast's colour, on one line.
Theme::TextStyle OnToast(const char* family, float size) {
    return {family, size, Theme::White, Engine::Alignment::MiddleCenter, Theme::Lines::One};
}

void BuildScreen(SceneObject& root) {
    root.AddComponent<Engine::Canvas>();
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);
    auto& screen = root.AddComponent<ToastSystem::Gui::Screens::ToastScreen>();
    screen.key = ToastView::ScreenKey;

    SceneObject& card = RectTransform::CreateObject("Toast", &root);
    RectTransform& cardRect = *RectTransform::Of(card);
    cardRect.SetAnchors({0, 0}, {1, 0});
    cardRect.SetPivot({0.5f, 0});
    cardRect.SetSizeDelta({-Theme::Space(6), CardHeight});
    auto& background = card.AddComponent<Engine::Image>();
    auto& shape = card.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(Theme::Card.radius);
    shape.SetShadow(Theme::Card.shadow, Theme::Card.shadowBlur, Theme::Card.shadowOffset);
    auto& builder = card.AddComponent<ToastSystem::Gui::Builders::ToastBuilder>();
    screen.builder = &builder;
    builder.backgroundImage = &background;

    SceneObject& icon = Child("Icon", card, 0, {0, 0.5f}, {Theme::Space(4), 0}, {IconSide, IconSide});
    builder.icon = &icon.AddComponent<Engine::Image>();
    icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);

    const float messageLeft = Theme::Space(4) + IconSide + Theme::Space(3);
    const float messageRight = Theme::Space(1) + CloseSide + Theme::Space(1) + ActionWidth + Theme::Space(2);
    SceneObject& message = RectTransform::CreateObject("Message", &card);
    RectTransform& messageRect = *RectTransform::Of(message);
    messageRect.Stretch();
    messageRect.SetSizeDelta({-(messageLeft + messageRight), 0});
    messageRect.SetAnchoredPosition({(messageLeft - messageRight) / 2, 0});
    builder.messageText = &Widgets::Label(
        message, "", {Theme::TextFamily, Theme::BodySize, Theme::White, Engine::Alignment::MiddleLeft});

    SceneObject& action =
        Child("ActionButton", card, 1, {1, 0.5f}, {-(Theme::Space(1) + CloseSide + Theme::Space(1)), 0},
              {ActionWidth, ActionHeight});
    action.AddComponent<Engine::Image>().SetColor(Theme::White.WithAlpha(0.18f));
    action.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::PrimaryButton.radius);
    builder.button = &action.AddComponent<Engine::Button>();
    SceneObject& actionLabel = RectTransform::CreateObject("Label", &action);
    RectTransform::Of(actionLabel)->Stretch();
    builder.buttonText = &Widgets::Label(actionLabel, "", OnToast(Theme::SemiboldFamily, Theme::BodySize));

    SceneObject& close =
        Child("CloseButton", card, 1, {1, 0.5f}, {-Theme::Space(1), 0}, {CloseSide, CloseSide});
    Widgets::Label(close, "close", OnToast(Theme::IconFamily, Theme::IconSize)).SetRaycastTarget(true);
    builder.closeButton = &close.AddComponent<Engine::Button>();
}

} // namespace

Engine::Template ToastView::ScreenTemplate() {
    return Engine::Template("ToastScreen", &BuildScreen, [] { return std::make_unique<RectTransform>(); });
}

ToastSystem::Data::ToastStyle ToastView::Style() {
    return {ToastIcons::Success(), Theme::InStock,  ToastIcons::Error(), Theme::OutOfStock,
            ToastIcons::Warning(), Theme::LowStock, ToastIcons::Info(),  Theme::Charcoal};
}

ToastSystem::ToastManager& ToastView::BuildManager(Engine::Scene& scene) {
    auto& manager = scene.CreateObject("ToastManager").AddComponent<ToastSystem::ToastManager>();
    manager.mainStyle = Style();
    manager.toastConfig.defaultToastScreen = ScreenTemplate();
    // Resting just above the tab bar.
    manager.toastConfig.offsetBottom = Theme::BottomBarHeight + Theme::Space(3);
    return manager;
}

} // namespace AppScenes
