/*
 * Builds scrolling pages whose heights come from their contents: texts size their card, the card
 * sizes its block in the column, and the column's fitter sizes what the scroll view moves. Stack
 * holds the layout rules that columns and cards share. Column sets up the clipped window and
 * leaves the scrolling to ScrolledStack, whose ScrollRect it then reads back from the view.
 */
#include "app/scenes/Columns.h"

#include "app/scenes/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

using Engine::Axis;
using Engine::RectTransform;
using Engine::SceneObject;

void Columns::Stack(SceneObject& object, Engine::LayoutGroup::Padding padding, float spacing) {
    auto& layout = object.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding(padding);
    layout.SetSpacing(spacing);
    layout.SetControlChildSize(Axis::Horizontal, true);
    layout.SetControlChildSize(Axis::Vertical, true);
    layout.SetForceExpandChild(Axis::Horizontal, true);
    // Spare height stays empty; shared out, it would stretch the children past what they ask.
    layout.SetForceExpandChild(Axis::Vertical, false);
}

Engine::ScrollRect& Columns::Column(SceneObject& parent, float top, float spacing) {
    SceneObject& view = RectTransform::CreateObject("Scroll", &parent);
    auto& viewRect = *RectTransform::Of(view);
    viewRect.Stretch();
    // Shrinking by top around a centred pivot takes half from each end, so the shift down by the
    // other half puts the bottom edge back: with top 100, the gaps go from 50 and 50 to 100 and 0.
    viewRect.SetSizeDelta({0, -top});
    viewRect.SetAnchoredPosition({0, -top / 2});
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    view.AddComponent<Engine::Mask>();
    ScrolledStack(view, "Content", {0, 0, Theme::Space(3), Theme::Space(6)}, spacing);
    return *view.GetComponent<Engine::ScrollRect>();
}

SceneObject& Columns::ScrolledStack(SceneObject& view, const char* name, Engine::LayoutGroup::Padding padding,
                                    float spacing) {
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    SceneObject& content = RectTransform::CreateObject(name, &view);
    auto& rect = *RectTransform::Of(content);
    // Hung from the view's top edge and pivoted there, so growth goes downwards and the first
    // child stays in place.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    scroll.SetContent(&rect);
    Stack(content, padding, spacing);
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    return content;
}

SceneObject& Columns::Fixed(SceneObject& column, const char* name, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &column);
    // Goes through a LayoutElement because the column's stack controls its children's heights and
    // would override a size set on the rectangle.
    o.AddComponent<Engine::LayoutElement>().SetPreferredSize(Axis::Vertical, height);
    return o;
}

SceneObject& Columns::Card(SceneObject& column, const char* name, const Theme::BoxStyle& style,
                           float padding) {
    SceneObject& outer = RectTransform::CreateObject(name, &column);
    // The column's stack gives its children the full width, so the margins have to be the padding
    // of this outer block.
    Stack(outer, {Widgets::Margin, Widgets::Margin, 0, 0}, 0);
    SceneObject& card = RectTransform::CreateObject("Card", &outer);
    Widgets::Style(card, style);
    Stack(card, {padding, padding, padding, padding}, Theme::Space(2));
    return card;
}

Engine::Text& Columns::Paragraph(SceneObject& card, const char* name, const char* text,
                                 const Theme::TextStyle& style) {
    SceneObject& o = RectTransform::CreateObject(name, &card);
    auto& label = Widgets::Label(o, text, style);
    label.SetLineSpacing(1.15f);
    return label;
}

Engine::Button& Columns::CardButton(SceneObject& card, const char* name, const char* label,
                                    const Theme::BoxStyle& style, Engine::Color ink, float width) {
    SceneObject& row = Fixed(card, name, Widgets::ButtonHeight);
    Engine::Button& button = Widgets::Button(row, "Button", label, style, ink, 0, width);
    auto& rect = *RectTransform::Of(button.GetSceneObject());
    // Pinned to the row's top left corner: the row is stretched to the card's width, while the
    // button keeps its own.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, 0});
    return button;
}

} // namespace AppScenes
