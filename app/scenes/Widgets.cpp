#include "app/scenes/Widgets.h"

#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace AppScenes {

using Engine::RectTransform;
using Engine::SceneObject;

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
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -top});
    return o;
}

void Widgets::Style(SceneObject& object, const Theme::BoxStyle& style) {
    object.AddComponent<Engine::Image>().SetColor(style.fill);
    auto& shape = object.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(style.radius);
    if (style.shadow.a > 0) shape.SetShadow(style.shadow, style.shadowBlur, style.shadowOffset);
}

Engine::Text& Widgets::Label(SceneObject& parent, const char* name, const char* text, const char* family, float size,
                             Engine::Color color, float top, float height, Engine::Text::Alignment alignment) {
    auto& label = Box(parent, name, top, 0, height).AddComponent<Engine::Text>();
    label.SetText(text);
    label.SetFont(family);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

Engine::Button& Widgets::Button(SceneObject& parent, const char* name, const char* label, const Theme::BoxStyle& style,
                                Engine::Color labelColor, float top, float width) {
    SceneObject& o = Box(parent, name, top, width, ButtonHeight);
    Style(o, style);
    auto& button = o.AddComponent<Engine::Button>();
    button.SetTargetGraphic(o.GetComponent<Engine::Image>());
    SceneObject& text = RectTransform::CreateObject("Label", &o);
    RectTransform::Of(text)->Stretch();
    auto& caption = text.AddComponent<Engine::Text>();
    caption.SetText(label);
    caption.SetFont(Theme::SemiboldFamily);
    caption.SetFontSize(Theme::BodySize);
    caption.SetColor(labelColor);
    caption.SetAlignment(Engine::Text::Alignment::MiddleCenter);
    caption.SetRaycastTarget(false);
    return button;
}

Engine::Toggle& Widgets::Toggle(SceneObject& parent, const char* name, const char* label, float top) {
    SceneObject& o = Box(parent, name, top, 0, ButtonHeight);
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& toggle = o.AddComponent<Engine::Toggle>();

    SceneObject& box = RectTransform::CreateObject("Box", &o);
    auto& boxRect = *RectTransform::Of(box);
    boxRect.SetAnchors({0, 0.5f}, {0, 0.5f});
    boxRect.SetPivot({0, 0.5f});
    boxRect.SetSizeDelta({Theme::Space(8), Theme::Space(8)});
    Style(box, Theme::SecondaryButton);
    box.GetComponent<Engine::Image>()->SetColor(Theme::White);
    SceneObject& check = RectTransform::CreateObject("Check", &box);
    auto& checkRect = *RectTransform::Of(check);
    checkRect.Stretch();
    checkRect.SetSizeDelta({-Theme::Space(2), -Theme::Space(2)});
    Style(check, Theme::PrimaryButton);
    toggle.SetCheckGraphic(check.GetComponent<Engine::Image>());

    SceneObject& text = RectTransform::CreateObject("Label", &o);
    auto& textRect = *RectTransform::Of(text);
    textRect.Stretch();
    textRect.SetSizeDelta({-Theme::Space(11), 0});
    textRect.SetAnchoredPosition({Theme::Space(11) / 2, 0});
    auto& caption = text.AddComponent<Engine::Text>();
    caption.SetText(label);
    caption.SetFont(Theme::TextFamily);
    caption.SetFontSize(Theme::CaptionSize);
    caption.SetColor(Theme::Cream);
    caption.SetAlignment(Engine::Text::Alignment::MiddleLeft);
    caption.SetRaycastTarget(false);
    return toggle;
}

Engine::InputField& Widgets::Input(SceneObject& parent, const char* name, const char* placeholder, int characterLimit,
                                   float top, float width, float left) {
    SceneObject& o = Box(parent, name, top, width, ButtonHeight);
    RectTransform::Of(o)->SetAnchoredPosition({left, -top});
    Style(o, Theme::SecondaryButton);
    o.GetComponent<Engine::Image>()->SetColor(Theme::White);
    auto& input = o.AddComponent<Engine::InputField>();
    input.SetContentType(Engine::InputField::ContentType::Digits);
    input.SetCharacterLimit(characterLimit);
    const auto text = [&o](const char* objectName, Engine::Color color) -> Engine::Text& {
        SceneObject& t = RectTransform::CreateObject(objectName, &o);
        RectTransform::Of(t)->Stretch();
        auto& label = t.AddComponent<Engine::Text>();
        label.SetFont(Theme::TextFamily);
        label.SetFontSize(Theme::BodySize);
        label.SetColor(color);
        label.SetAlignment(Engine::Text::Alignment::MiddleCenter);
        label.SetRaycastTarget(false);
        return label;
    };
    Engine::Text& placeholderText = text("Placeholder", Theme::Muted);
    placeholderText.SetText(placeholder);
    input.SetPlaceholder(&placeholderText);
    input.SetTextComponent(&text("Text", Theme::Charcoal));
    return input;
}

} // namespace AppScenes
