/*
 * Builds the app's controls by creating scene objects, placing them and adding engine components,
 * then returning a reference to the part the caller goes on to configure. Column controls get
 * their place from Box, while Place pins an object to a single anchor point. Style adds the
 * background Image, so it has to run before the code that looks that Image up, as Button and Input
 * do. The returned references are valid only while their scene objects live.
 */
#include "app/scenes/Widgets.h"

#include "app/gui/Components/DownloadableImage.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <utility>

namespace AppScenes {

using Engine::RectTransform;
using Engine::SceneObject;

SceneObject& Widgets::ScreenCanvas(Engine::Scene& scene, const char* name, int order) {
    // The RectTransform is given at creation because the next line dereferences it.
    SceneObject& root = scene.CreateObject(name, std::make_unique<RectTransform>());
    RectTransform::Of(root)->Stretch();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(order);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);
    return root;
}

// A positive width gives a fixed box centred in the parent. Zero or less anchors the box to both
// sides, and then the size delta is a difference from the parent's width: -2 * Margin leaves one
// Margin at each side.
SceneObject& Widgets::Box(SceneObject& parent, const char* name, float top, float width, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    if (width > 0) {
        rect.SetAnchors({0.5f, 1}, {0.5f, 1});
        rect.SetSizeDelta({width, height});
    } else {
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetSizeDelta({-2 * Margin, height});
    }
    // With the pivot on the top edge, `top` measures to the box's upper side whatever its height.
    rect.SetPivot({0.5f, 1});
    // Anchored positions grow upwards, hence the minus sign.
    rect.SetAnchoredPosition({0, -top});
    return o;
}

SceneObject& Widgets::Place(SceneObject& parent, const char* name, Engine::Vector2 anchor,
                            Engine::Vector2 pivot, Engine::Vector2 position, Engine::Vector2 size) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    // Both anchors are the same point, so the size delta below is the object's actual size and
    // does not follow the parent's.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

// Adds its own Image, so it is meant for an object that has none yet, not one already passed
// through Style.
Gui::Components::DownloadableImage& Widgets::Picture(SceneObject& object) {
    auto& image = object.AddComponent<Engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    auto& downloadable = object.AddComponent<Gui::Components::DownloadableImage>();
    downloadable.SetImage(&image);
    return downloadable;
}

// An outline is made of two layers: the object's own image takes the outline colour, and a smaller
// child in the fill colour covers all but the rim. It needs both a positive width and a visible
// colour; otherwise the object is simply filled and no child is made.
void Widgets::Style(SceneObject& object, const Theme::BoxStyle& style) {
    const bool outlined = style.outlineWidth > 0 && style.outline.a > 0;
    object.AddComponent<Engine::Image>().SetColor(outlined ? style.outline : style.fill);
    auto& shape = object.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(style.radius);
    if (style.shadow.a > 0) shape.SetShadow(style.shadow, style.shadowBlur, style.shadowOffset);
    if (!outlined) return;
    // The fill inside the border: the object's own image stays the one a button tints.
    SceneObject& fill = RectTransform::CreateObject("Fill", &object);
    auto& rect = *RectTransform::Of(fill);
    rect.Stretch();
    // Takes one outline width off each side.
    rect.SetSizeDelta({-2 * style.outlineWidth, -2 * style.outlineWidth});
    auto& image = fill.AddComponent<Engine::Image>();
    image.SetColor(style.fill);
    // The child takes no touch, so presses reach the object itself.
    image.SetRaycastTarget(false);
    // A smaller radius keeps the rim even round the corners: radius 12 with an outline of 2 gives
    // 10. The clamp covers outlines wider than the radius.
    fill.AddComponent<Engine::ImageShape>().SetCornerRadius(
        std::max(0.0f, style.radius - style.outlineWidth));
}

Engine::Text& Widgets::Label(SceneObject& object, std::string text, const Theme::TextStyle& style) {
    auto& label = object.AddComponent<Engine::Text>();
    label.SetText(std::move(text));
    label.SetFont(style.family);
    label.SetFontSize(style.size);
    label.SetColor(style.color);
    label.SetAlignment(style.alignment);
    // Any other value of `lines` leaves wrapping and overflow as the Text component sets them.
    if (style.lines == Theme::Lines::One) label.SetWordWrap(false);
    if (style.lines == Theme::Lines::Ellipsis) label.SetHorizontalOverflow(Engine::Text::Overflow::Ellipsis);
    label.SetRaycastTarget(false);
    return label;
}

Engine::Text& Widgets::Label(SceneObject& parent, const char* name, const char* text,
                             const Theme::TextStyle& style, float top, float height) {
    // Width 0 makes the label span the parent between the page margins.
    return Label(Box(parent, name, top, 0, height), text, style);
}

Engine::Button& Widgets::Button(SceneObject& parent, const char* name, const char* label,
                                const Theme::BoxStyle& style, Engine::Color labelColor, float top,
                                float width) {
    SceneObject& o = Box(parent, name, top, width, ButtonHeight);
    Style(o, style);
    auto& button = o.AddComponent<Engine::Button>();
    // Finds the Image that Style added two lines earlier.
    button.SetTargetGraphic(o.GetComponent<Engine::Image>());
    // Created after Style's possible Fill child, so that the caption draws over it.
    SceneObject& text = RectTransform::CreateObject("Label", &o);
    RectTransform::Of(text)->Stretch();
    Label(text, label, {Theme::SemiboldFamily, Theme::BodySize, labelColor});
    return button;
}

Engine::Toggle& Widgets::Toggle(SceneObject& parent, const char* name, const char* label, float top) {
    SceneObject& o = Box(parent, name, top, 0, ButtonHeight);
    // An invisible image across the whole row gives a press on the words something to hit, since
    // the label itself takes no touch.
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& toggle = o.AddComponent<Engine::Toggle>();

    SceneObject& box = RectTransform::CreateObject("Box", &o);
    auto& boxRect = *RectTransform::Of(box);
    boxRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRect.SetPivot({0, 0.5f});
    boxRect.SetSizeDelta({Theme::Space(8), Theme::Space(8)});
    // A white square with rounded corners, ticked with a check mark.
    Style(box, {Theme::White, Theme::Space(1), 0, {0, 0}, Engine::Color::Clear()});
    SceneObject& check = RectTransform::CreateObject("Check", &box);
    RectTransform::Of(check)->Stretch();
    // The mark is text in the icon font, and the toggle is given it as the graphic for its checked
    // state.
    toggle.SetCheckGraphic(&Label(check, "check",
                                  {Theme::IconFamily, Theme::IconSize * 0.9f, Theme::Burgundy,
                                   Engine::Alignment::MiddleCenter, Theme::Lines::One}));

    SceneObject& text = RectTransform::CreateObject("Label", &o);
    auto& textRect = *RectTransform::Of(text);
    textRect.Stretch();
    // Narrowing by Space(11) and shifting right by half of that moves only the left edge. In a row
    // 100 units wide the text becomes 89 wide and moves 5.5, so it spans 11 to 100, 3 units clear
    // of the 8 unit box.
    textRect.SetSizeDelta({-Theme::Space(11), 0});
    textRect.SetAnchoredPosition({Theme::Space(11) / 2, 0});
    Label(text, label, {Theme::TextFamily, Theme::BodySize, Theme::Cream, Engine::Alignment::MiddleLeft});
    return toggle;
}

Engine::InputField& Widgets::Input(SceneObject& parent, const char* name, const char* placeholder,
                                   int characterLimit, float top, float width, float left) {
    SceneObject& o = Box(parent, name, top, width, ButtonHeight);
    // Replaces the position Box set, so -top is repeated. `left` is an offset from the centred
    // place: 0 stays centred, negative values move the field left.
    RectTransform::Of(o)->SetAnchoredPosition({left, -top});
    Style(o, Theme::SecondaryButton);
    // Must follow Style, which adds this image. A Fill child, if the style has an outline, keeps
    // its own colour.
    o.GetComponent<Engine::Image>()->SetColor(Theme::White);
    auto& input = o.AddComponent<Engine::InputField>();
    // Every field made here is for digits only.
    input.SetContentType(Engine::InputField::ContentType::Digits);
    input.SetCharacterLimit(characterLimit);
    // Placeholder and typed text are separate children with the same box and style, so they line
    // up and differ only in colour.
    const auto text = [&o](const char* objectName, const char* value, Engine::Color color) -> Engine::Text& {
        SceneObject& t = RectTransform::CreateObject(objectName, &o);
        RectTransform::Of(t)->Stretch();
        return Label(t, value, {Theme::TextFamily, Theme::BodySize, color});
    };
    input.SetPlaceholder(&text("Placeholder", placeholder, Theme::Muted));
    input.SetTextComponent(&text("Text", "", Theme::Charcoal));
    return input;
}

} // namespace AppScenes
