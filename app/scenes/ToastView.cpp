/*
 * Builds the toast's canvas and card in code and sets up the manager that shows them.
 * `BuildManager` gives the manager its colours and icons, and a template that runs `BuildScreen`
 * for a new toast screen. `BuildScreen` leaves the message, icon and action label blank and stores
 * pointers to them in the builder component, through which a toast's content is filled in.
 */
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
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLineLimit.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

constexpr float CardHeight = Theme::Grid * 22;
constexpr float IconSide = Theme::Grid * 10;
constexpr float CloseSide = Theme::Grid * 12;
constexpr float ActionWidth = Theme::Grid * 28;
constexpr float ActionHeight = Theme::Grid * 11;
constexpr int MessageLines = 3;

// A part of the card's row, `width` wide (0: it shares what the others leave) and `height` tall.
SceneObject& Part(const char* name, SceneObject& card, float width, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &card);
    auto& element = o.AddComponent<Engine::LayoutElement>();
    if (width > 0) {
        // The minimum equals the preferred width, so a long message cannot squeeze the icon or the
        // buttons.
        element.SetPreferredSize(Engine::Axis::Horizontal, width);
        element.SetMinSize(Engine::Axis::Horizontal, width);
    } else {
        // As the one flexible part, the message takes the spare width: of a card 1032 wide, 1032 -
        // 80 - 224 - 96 = 632 before padding and spacing, and 224 more when the action takes no
        // room.
        element.SetFlexibleSize(Engine::Axis::Horizontal, 1);
    }
    if (height > 0) element.SetPreferredSize(Engine::Axis::Vertical, height);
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

    // The card lays its parts out in a row and grows to its message: the message takes what the icon,
    // the action (when there is one) and the close button leave, up to three lines.
    SceneObject& card = RectTransform::CreateObject("Toast", &root);
    RectTransform& cardRect = *RectTransform::Of(card);
    // Anchored along the bottom edge with its pivot there, the card keeps its foot in place and
    // grows upwards. The width is relative to the canvas: 48 less, thus 24 free on each side.
    cardRect.SetAnchors({0, 0}, {1, 0});
    cardRect.SetPivot({0.5f, 0});
    cardRect.SetSizeDelta({-Theme::Space(6), CardHeight});
    auto& background = card.AddComponent<Engine::Image>();
    auto& shape = card.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(Theme::Card.radius);
    shape.SetShadow(Theme::Card.shadow, Theme::Card.shadowBlur, Theme::Card.shadowOffset);
    auto& row = card.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetPadding({Theme::Space(4), Theme::Space(1), Theme::Space(3), Theme::Space(3)});
    row.SetSpacing(Theme::Space(2));
    row.SetChildAlignment(Engine::Alignment::MiddleLeft);
    // The row has to control its children's sizes, or the widths and heights asked for in `Part`
    // would have no effect.
    row.SetControlChildSize(Engine::Axis::Horizontal, true);
    row.SetControlChildSize(Engine::Axis::Vertical, true);
    // The fitter follows the message's height, while this minimum keeps a toast with a single line
    // at 176.
    card.AddComponent<Engine::LayoutElement>().SetMinSize(Engine::Axis::Vertical, CardHeight);
    card.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::Axis::Vertical,
                                                          Engine::ContentSizeFitter::Fit::Preferred);
    auto& builder = card.AddComponent<ToastSystem::Gui::Builders::ToastBuilder>();
    screen.builder = &builder;
    builder.backgroundImage = &background;

    SceneObject& icon = Part("Icon", card, IconSide, IconSide);
    builder.icon = &icon.AddComponent<Engine::Image>();
    // The icon is only a picture, so it does not take presses.
    icon.GetComponent<Engine::Image>()->SetRaycastTarget(false);

    SceneObject& message = Part("Message", card, 0, 0);
    auto& text = Widgets::Label(
        message, "", {Theme::TextFamily, Theme::BodySize, Theme::White, Engine::Alignment::MiddleLeft});
    // Text beyond the three lines allowed below ends in an ellipsis, which bounds how tall the
    // card can grow.
    text.SetVerticalOverflow(Engine::Text::Overflow::Ellipsis);
    message.AddComponent<Engine::TextLineLimit>().SetMaxLines(MessageLines);
    builder.messageText = &text;

    SceneObject& action = Part("ActionButton", card, ActionWidth, ActionHeight);
    // A faint white veil rather than a colour of its own, so the button stands out on whichever
    // colour the toast has.
    action.AddComponent<Engine::Image>().SetColor(Theme::White.WithAlpha(0.18f));
    action.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::PrimaryButton.radius);
    builder.button = &action.AddComponent<Engine::Button>();
    // The label is a child stretched over the button, since the button's own object already
    // carries the image.
    SceneObject& actionLabel = RectTransform::CreateObject("Label", &action);
    RectTransform::Of(actionLabel)->Stretch();
    builder.buttonText = &Widgets::Label(actionLabel, "", OnToast(Theme::SemiboldFamily, Theme::BodySize));

    SceneObject& close = Part("CloseButton", card, CloseSide, CloseSide);
    // This button has no image behind it, so its icon text must take the presses itself.
    Widgets::Label(close, "close", OnToast(Theme::IconFamily, Theme::IconSize)).SetRaycastTarget(true);
    builder.closeButton = &close.AddComponent<Engine::Button>();
}

} // namespace

Engine::Template ToastView::ScreenTemplate() {
    // The factory gives the template's root a RectTransform, which the canvas and the anchored
    // card need.
    return Engine::Template("ToastScreen", &BuildScreen, [] { return std::make_unique<RectTransform>(); });
}

ToastSystem::Data::ToastStyle ToastView::Style() {
    // Filled by position, an icon followed by its colour, for success, error, warning and
    // information in turn; swapping entries of the same type would compile and show the wrong
    // look.
    return {ToastIcons::Success(), Theme::InStock,  ToastIcons::Error(), Theme::OutOfStock,
            ToastIcons::Warning(), Theme::LowStock, ToastIcons::Info(),  Theme::Charcoal};
}

// The manager belongs to the object created in `scene`, so the returned reference is good only
// while that object lives.
ToastSystem::ToastManager& ToastView::BuildManager(Engine::Scene& scene) {
    auto& manager = scene.CreateObject("ToastManager").AddComponent<ToastSystem::ToastManager>();
    manager.mainStyle = Style();
    manager.toastConfig.defaultToastScreen = ScreenTemplate();
    // Resting just above the tab bar, over every screen (the gates, the loading and version screens too).
    manager.toastConfig.offsetBottom = Theme::BottomBarHeight + Theme::Space(3);
    // The canvas order decides what the toasts are drawn over, while the offset above, 168 + 24 =
    // 192, only lifts them clear of the bar.
    manager.toastConfig.toastCanvasOrderIndex = ToastView::CanvasOrder;
    return manager;
}

} // namespace AppScenes
