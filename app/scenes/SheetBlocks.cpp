/*
 * Makes the building blocks of a sheet: a frame with a top bar and back button, a scrolling page
 * under it, and the pieces stacked in that page. Frame ends by calling Page, whose content is a
 * vertical stack; cards and groups are added to it and are stacks themselves, so blocks can be
 * nested. The stacks control the size of their children, so a block has to report a height: stacks
 * and texts through their content, fixed blocks through a LayoutElement. Builders return the
 * object or component they made, for the caller to fill.
 */
#include "app/scenes/SheetBlocks.h"

#include "app/gui/Screen/Base/Screen.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

namespace {

using Engine::Axis;
using Engine::RectTransform;
using Engine::SceneObject;

constexpr float CardPadding = Theme::Grid * 4;

// Children stacked from the top, each as wide as the stack and as tall as it asks.
Engine::VerticalLayoutGroup& Stack(SceneObject& o, float padding, float spacing) {
    auto& layout = o.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding({padding, padding, padding, padding});
    layout.SetSpacing(spacing);
    layout.SetControlChildSize(Axis::Horizontal, true);
    layout.SetControlChildSize(Axis::Vertical, true);
    layout.SetForceExpandChild(Axis::Horizontal, true);
    // Without this, spare height would be shared out among the children and pull them apart.
    layout.SetForceExpandChild(Axis::Vertical, false);
    return layout;
}

} // namespace

// Prepares the masked viewport and its content, but adds no ScrollRect. The caller adds that, and
// also whatever makes the content grow along the scroll direction.
RectTransform& SheetBlocks::Scroller(SceneObject& viewport, bool horizontal) {
    // Transparent, but it takes the drags.
    viewport.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    viewport.AddComponent<Engine::Mask>().SetShowMaskGraphic(false);
    SceneObject& content = RectTransform::CreateObject("Content", &viewport);
    RectTransform& rect = *RectTransform::Of(content);
    // Across: as tall as the viewport from its left edge; down: as wide from its top.
    rect.SetAnchors(horizontal ? Engine::Vector2{0, 0} : Engine::Vector2{0, 1},
                    horizontal ? Engine::Vector2{0, 1} : Engine::Vector2{1, 1});
    rect.SetPivot(horizontal ? Engine::Vector2{0, 0.5f} : Engine::Vector2{0.5f, 1});
    // Across the scroll direction the anchors give the full size; along it the content starts at
    // zero.
    rect.SetSizeDelta({0, 0});
    return rect;
}

// Lays out a whole sheet and returns its scrolling page. `bar` may be null; otherwise it receives
// the top bar, so the caller can add more to it.
Engine::ScrollRect& SheetBlocks::Frame(SceneObject& container, Gui::Screen::Base::Screen& screen,
                                       const char* title, SceneObject** bar) {
    // The sheet's own top bar takes the place of the page's title.
    for (const char* name : {"Title", "Subtitle"})
        if (SceneObject* label = container.Find(name)) label->SetActive(false);
    // The back button gets its size from Place before IconButton is called, which needs it to work
    // out the disc and the glyph.
    constexpr float BarHeight = Theme::Grid * 14, Round = Theme::Grid * 12;
    SceneObject& top =
        Widgets::Place(container, "TopBar", {0.5f, 1}, {0.5f, 1}, {0, 0}, {Theme::ReferenceWidth, BarHeight});
    top.AddComponent<Engine::Image>().SetColor(Theme::Cream);
    SceneObject& back =
        Widgets::Place(top, "Back", {0, 0.5f}, {0, 0.5f}, {Theme::Space(3), 0}, {Round, Round});
    IconButton(back, "arrow_back", Theme::Cream, Theme::Burgundy).OnClick().Add(screen, [&screen] {
        screen.Display(false);
    });
    Widgets::Label(
        Widgets::Place(top, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {Theme::Space(80), Round}), title,
        {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal});
    if (bar) *bar = &top;
    SceneObject& area = RectTransform::CreateObject("PageArea", &container);
    RectTransform& areaRect = *RectTransform::Of(area);
    areaRect.Stretch();
    // Leaves the bar's strip free: the height loses BarHeight and the centre drops by half of it.
    // For a bar of 100 the centre moves down 50, so the top edge falls by 100 and the bottom edge
    // stays.
    areaRect.SetSizeDelta({0, -BarHeight});
    areaRect.SetAnchoredPosition({0, -BarHeight / 2});
    return Page(area, "Page");
}

// The height flows upwards: the stack adds up what its children ask for, and the fitter applies
// that sum to the content, which gives the ScrollRect its range. Without the fitter the content
// would keep its zero height.
Engine::ScrollRect& SheetBlocks::Page(SceneObject& parent, const char* name) {
    SceneObject& viewport = RectTransform::CreateObject(name, &parent);
    RectTransform::Of(viewport)->Stretch();
    RectTransform& rect = Scroller(viewport, false);
    SceneObject& content = rect.GetSceneObject();
    Stack(content, Theme::Space(3), Theme::Space(3));
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetContent(&rect);
    return scroll;
}

SceneObject& SheetBlocks::Card(SceneObject& stack, const char* name) {
    SceneObject& card = RectTransform::CreateObject(name, &stack);
    Widgets::Style(card, Theme::Card);
    Stack(card, CardPadding, Theme::Space(2));
    return card;
}

// Has no padding or background, so its children line up with the edges of the stack around it. It
// serves to give a few blocks a spacing of their own.
SceneObject& SheetBlocks::Group(SceneObject& stack, const char* name, float spacing) {
    SceneObject& group = RectTransform::CreateObject(name, &stack);
    Stack(group, 0, spacing);
    return group;
}

// The surrounding stack decides its children's heights and would ignore the rect's own size, so
// the height is given as a LayoutElement too. Minimum equal to preferred keeps the block from
// being squeezed.
SceneObject& SheetBlocks::Fixed(SceneObject& stack, const char* name, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &stack);
    RectTransform::Of(o)->SetSizeDelta({0, height});
    auto& element = o.AddComponent<Engine::LayoutElement>();
    element.SetMinSize(Axis::Vertical, height);
    element.SetPreferredSize(Axis::Vertical, height);
    return o;
}

Engine::Text& SheetBlocks::Heading(SceneObject& stack, const char* text) {
    return Widgets::Label(Fixed(stack, "Heading", Theme::Space(7)), text,
                          {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy,
                           Engine::Alignment::MiddleLeft, Theme::Lines::Ellipsis});
}

// Starts empty for the caller to fill. It has no fixed height: the stack takes it from the text,
// and vertical overflow keeps lines from being cut off.
Engine::Text& SheetBlocks::Paragraph(SceneObject& stack, const char* name, const Theme::TextStyle& style) {
    SceneObject& o = RectTransform::CreateObject(name, &stack);
    Engine::Text& text = Widgets::Label(o, "", style);
    text.SetVerticalOverflow(Engine::Text::Overflow::Overflow);
    return text;
}

// `o` must have its final height before this call: corner radius and glyph size are read from it
// once and do not follow a later resize. A height of 96 gives a radius of 48, a full circle if the
// width is 96 too, and a glyph of 52.8.
Engine::Button& SheetBlocks::IconButton(SceneObject& o, const char* ligature, Engine::Color fill,
                                        Engine::Color glyph) {
    auto& disc = o.AddComponent<Engine::Image>();
    disc.SetColor(fill);
    o.AddComponent<Engine::ImageShape>().SetCornerRadius(RectTransform::Of(o)->GetSize().y / 2);
    auto& button = o.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&disc);
    SceneObject& icon = RectTransform::CreateObject("Icon", &o);
    RectTransform::Of(icon)->Stretch();
    Widgets::Label(icon, ligature, {Theme::IconFamily, RectTransform::Of(o)->GetSize().y * 0.55f, glyph});
    return button;
}

// The slider holds the value and a filled image shows it. No fill rect is set on the slider; the
// callback below is the one link between the two.
Engine::Slider& SheetBlocks::Gauge(SceneObject& stack, const char* name) {
    SceneObject& track = Fixed(stack, name, Theme::Space(3));
    track.AddComponent<Engine::Image>().SetColor(Theme::Divider);
    track.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Grid * 1.5f);
    SceneObject& bar = RectTransform::CreateObject("Fill", &track);
    RectTransform::Of(bar)->Stretch();
    auto& fill = bar.AddComponent<Engine::Image>();
    fill.SetColor(Theme::Gold);
    fill.SetType(Engine::Image::Type::Filled);
    fill.SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(Engine::Image::FillOrigin::Left);
    fill.SetFillAmount(0);
    bar.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Grid * 1.5f);
    auto& slider = track.AddComponent<Engine::Slider>();
    // A reading, not a control.
    slider.SetInteractable(false);
    // The value is used directly as the fill amount, a fraction from 0 to 1, so 0.25 fills the
    // left quarter. A slider range other than 0 to 1 would need scaling here, and a value set
    // without notifying leaves the bar as it was.
    slider.OnValueChanged().Add(fill, [&fill](float value) { fill.SetFillAmount(value); });
    return slider;
}

} // namespace AppScenes
