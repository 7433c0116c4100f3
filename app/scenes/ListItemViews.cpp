#include "app/scenes/ListItemViews.h"

#include "app/gui/Builders/Components/SpriteBuilder.h"
#include "app/gui/Builders/Components/StringListItemBuilder.h"
#include "app/gui/Builders/Components/WineCartListItemBuilder.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/Custom/SpriteGuiList.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <memory>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Text;
using Engine::Vector2;
using Gui::Builders::Components::WineListItemBuilder;

constexpr float Pad = Theme::Grid * 3;
constexpr float RoundButton = Theme::Grid * 10;

std::unique_ptr<Engine::Transform> NewRect() { return std::make_unique<RectTransform>(); }

// A child placed by anchors (0..1 from the lower left), pivot, position from the anchor and size.
SceneObject& Place(const char* name, SceneObject& parent, Vector2 anchor, Vector2 pivot, Vector2 position,
                   Vector2 size) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return o;
}

// A child spanning its parent's width less the insets, `height` tall, `top` below the parent's top edge.
SceneObject& Band(const char* name, SceneObject& parent, float left, float right, float top, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({left, -top});
    rect.SetSizeDelta({-(left + right), height});
    return o;
}

void Card(SceneObject& root, const Theme::BoxStyle& style) {
    auto& background = root.AddComponent<Engine::Image>();
    background.SetColor(style.fill);
    auto& shape = root.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(style.radius);
    shape.SetShadow(style.shadow, style.shadowBlur, style.shadowOffset);
}

// A round icon button of the icon font.
Engine::Button& IconButton(SceneObject& o, const char* ligature, const Theme::BoxStyle& style,
                           Engine::Color glyph) {
    auto& disc = o.AddComponent<Engine::Image>();
    disc.SetColor(style.fill);
    o.AddComponent<Engine::ImageShape>().SetCornerRadius(RectTransform::Of(o)->GetSize().y / 2);
    auto& button = o.AddComponent<Engine::Button>();
    button.SetTargetGraphic(&disc);
    SceneObject& icon = RectTransform::CreateObject("Icon", &o);
    RectTransform::Of(icon)->Stretch();
    Widgets::Label(icon, ligature,
                   {Theme::IconFamily, Theme::IconSize * 0.6f, glyph, Text::Alignment::MiddleCenter,
                    Theme::Lines::Ellipsis});
    return button;
}

Gui::Components::DownloadableImage& Picture(SceneObject& o) {
    auto& image = o.AddComponent<Engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    auto& downloadable = o.AddComponent<Gui::Components::DownloadableImage>();
    downloadable.SetImage(&image);
    return downloadable;
}

Favorites::FavoriteButton& Heart(SceneObject& o) {
    auto& glyph = Widgets::Label(o, "favorite",
                                 {Theme::IconFamily, Theme::IconSize * 0.75f, Theme::Divider,
                                  Text::Alignment::MiddleCenter, Theme::Lines::Ellipsis});
    glyph.SetRaycastTarget(true);
    auto& heart = o.AddComponent<Favorites::FavoriteButton>();
    heart.image = &glyph;
    heart.enableColor = Theme::Burgundy;
    heart.disableColor = Theme::Divider;
    return heart;
}

Gui::Components::List::Custom::SpriteGuiList& PictoRow(SceneObject& o) {
    auto& row = o.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(1));
    auto& list = o.AddComponent<Gui::Components::List::Custom::SpriteGuiList>();
    list.itemTemplate = ListItemViews::PictoItem();
    return list;
}

// Minus, count and plus side by side, right-aligned in `o`.
void CountControls(SceneObject& o, Engine::Button*& minus, Text*& count, Engine::Button*& plus) {
    const float side = RectTransform::Of(o)->GetSize().y;
    plus = &IconButton(Place("Plus", o, {1, 0.5f}, {1, 0.5f}, {0, 0}, {side, side}), "add",
                       Theme::PrimaryButton, Theme::White);
    SceneObject& amount = Place("Count", o, {1, 0.5f}, {1, 0.5f}, {-side, 0}, {side, side});
    count = &Widgets::Label(amount, "",
                            {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal,
                             Text::Alignment::MiddleCenter, Theme::Lines::Ellipsis});
    minus = &IconButton(Place("Minus", o, {1, 0.5f}, {1, 0.5f}, {-2 * side, 0}, {side, side}), "remove",
                        Theme::SecondaryButton, Theme::Burgundy);
}

void WineCartControls(SceneObject& parent, WineListItemBuilder& item, Vector2 anchor, Vector2 position) {
    SceneObject& out = Place("OutOfCart", parent, anchor, {1, 0}, position, {RoundButton, RoundButton});
    item.outOfCartContainer = &out;
    item.shopButton = &IconButton(out, "add_shopping_cart", Theme::PrimaryButton, Theme::White);
    SceneObject& in = Place("InCart", parent, anchor, {1, 0}, position, {RoundButton * 3, RoundButton});
    item.inCartContainer = &in;
    CountControls(in, item.decreaseButton, item.inCartAmountText, item.increaseButton);
}

// The offer pill: `width` wide, as tall as its text wrapped at that width, so that no part of the offer is
// lost.
void Discount(SceneObject& parent, WineListItemBuilder& item, Vector2 position, float width) {
    SceneObject& badge = Place("Discount", parent, {0, 1}, {0, 1}, position, {width, Theme::Space(6)});
    auto& fill = badge.AddComponent<Engine::Image>();
    fill.SetColor(Theme::Gold);
    badge.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(3));
    auto& layout = badge.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding({Theme::Space(2), Theme::Space(2), Theme::Space(2), Theme::Space(2)});
    layout.SetControlChildSize(Engine::Axis::Horizontal, true);
    layout.SetControlChildSize(Engine::Axis::Vertical, true);
    layout.SetForceExpandChild(Engine::Axis::Horizontal, true);
    badge.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::Axis::Vertical,
                                                           Engine::ContentSizeFitter::Fit::Preferred);
    item.discountContainer = &badge;
    SceneObject& label = RectTransform::CreateObject("Text", &badge);
    Text& text = Widgets::Label(label, "",
                                {Theme::SemiboldFamily, Theme::SmallSize * 0.85f, Theme::White,
                                 Text::Alignment::MiddleCenter, Theme::Lines::Ellipsis});
    // Every line is drawn: glyph metrics rounded at small screen sizes can make the measured box a hair
    // short.
    text.SetHorizontalOverflow(Text::Overflow::Overflow);
    text.SetVerticalOverflow(Text::Overflow::Overflow);
    item.discountText = &text;
}

void BuildStripItem(SceneObject& root) {
    // Everything of the item stays inside it: out of sight, a renderer leaves it unwalked.
    root.AddComponent<Engine::ListCell>();
    RectTransform::Of(root)->SetSizeDelta({ListItemViews::StripItemWidth, ListItemViews::StripItemHeight});
    auto& element = root.AddComponent<Engine::LayoutElement>();
    element.SetPreferredSize(Engine::Axis::Horizontal, ListItemViews::StripItemWidth);
    element.SetPreferredSize(Engine::Axis::Vertical, ListItemViews::StripItemHeight);
    Card(root, Theme::Card);
    auto& item = root.AddComponent<WineListItemBuilder>();

    item.wineImage = &Picture(Band("Picture", root, Pad, Pad, Pad, Theme::Space(34)));
    // The offer stops short of the heart.
    Discount(root, item, {Pad, -Pad}, ListItemViews::StripItemWidth - Pad - RoundButton - Theme::Space(3));
    item.favoritesButton = &Heart(Place("Heart", root, {1, 1}, {1, 1}, {-Theme::Space(1), -Theme::Space(1)},
                                        {RoundButton, RoundButton}));
    // Long names take two lines.
    float top = Pad + Theme::Space(35);
    item.titleText = &Widgets::Label(Band("Title", root, Pad, Pad, top, Theme::Space(11)), "",
                                     {Theme::SemiboldFamily, Theme::CaptionSize * 0.85f, Theme::Charcoal,
                                      Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(11);
    item.baselineText = &Widgets::Label(Band("Baseline", root, Pad, Pad, top, Theme::Space(4)), "",
                                        {Theme::TextFamily, Theme::SmallSize, Theme::Muted,
                                         Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(5);
    item.rvfRateText = &Widgets::Label(Band("Rvf", root, Pad, Pad, top, Theme::Space(4)), "",
                                       {Theme::TextFamily, Theme::SmallSize, Theme::Gold,
                                        Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(5);
    item.pictosContainer = &PictoRow(Band("Pictos", root, Pad, Pad, top, ListItemViews::PictoSide));

    // The price sits above the cart controls, which take the card's whole width once the wine is in the cart.
    const float priceBottom = Pad + RoundButton;
    item.priceText = &Widgets::Label(
        Place("Price", root, {0, 0}, {0, 0}, {Pad, priceBottom}, {Theme::Space(20), Theme::Space(6)}), "",
        {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy, Text::Alignment::MiddleLeft,
         Theme::Lines::Ellipsis});
    SceneObject& former =
        Place("InitialPrice", root, {1, 0}, {1, 0}, {-Pad, priceBottom}, {Theme::Space(16), Theme::Space(6)});
    item.initialPriceText = &Widgets::Label(former, "",
                                            {Theme::TextFamily, Theme::SmallSize, Theme::Muted,
                                             Text::Alignment::MiddleRight, Theme::Lines::Ellipsis});
    WineCartControls(root, item, {1, 0}, {-Pad, Pad});
}

void BuildRowItem(SceneObject& root) {
    root.AddComponent<Engine::ListCell>();
    RectTransform& rect = *RectTransform::Of(root);
    rect.SetSizeDelta({Theme::ReferenceWidth - 2 * Pad, ListItemViews::RowItemHeight});
    root.AddComponent<Engine::LayoutElement>().SetPreferredSize(Engine::Axis::Vertical,
                                                                ListItemViews::RowItemHeight);
    Card(root, Theme::Card);
    auto& item = root.AddComponent<WineListItemBuilder>();

    const float pictureWidth = Theme::Space(22);
    SceneObject& picture = Place("Picture", root, {0, 0.5f}, {0, 0.5f}, {Pad, 0},
                                 {pictureWidth, ListItemViews::RowItemHeight - 2 * Pad});
    item.wineImage = &Picture(picture);
    const float left = Pad + pictureWidth + Theme::Space(3);
    const float right = Theme::Space(36);
    float top = Pad;
    item.titleText = &Widgets::Label(Band("Title", root, left, right, top, Theme::Space(6)), "",
                                     {Theme::SemiboldFamily, Theme::BodySize * 0.9f, Theme::Charcoal,
                                      Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(6);
    item.baselineText = &Widgets::Label(Band("Baseline", root, left, right, top, Theme::Space(5)), "",
                                        {Theme::TextFamily, Theme::CaptionSize * 0.9f, Theme::Muted,
                                         Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(5);
    item.appellationText = &Widgets::Label(Band("Appellation", root, left, right, top, Theme::Space(5)), "",
                                           {Theme::TextFamily, Theme::CaptionSize * 0.9f, Theme::Charcoal,
                                            Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(5);
    item.rvfRateText = &Widgets::Label(Band("Rvf", root, left, right, top, Theme::Space(5)), "",
                                       {Theme::TextFamily, Theme::SmallSize, Theme::Gold,
                                        Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    top += Theme::Space(6);
    item.pictosContainer = &PictoRow(Band("Pictos", root, left, right, top, ListItemViews::PictoSide));

    Discount(root, item, {Pad, -Pad}, pictureWidth);
    item.favoritesButton = &Heart(Place("Heart", root, {1, 1}, {1, 1}, {-Theme::Space(1), -Theme::Space(1)},
                                        {RoundButton, RoundButton}));
    item.priceText = &Widgets::Label(
        Place("Price", root, {1, 0.5f}, {1, 0.5f}, {-Pad, 0}, {Theme::Space(30), Theme::Space(7)}), "",
        {Theme::SemiboldFamily, Theme::HeadingSize * 0.9f, Theme::Burgundy, Text::Alignment::MiddleRight,
         Theme::Lines::Ellipsis});
    SceneObject& former = Place("InitialPrice", root, {1, 0.5f}, {1, 0}, {-Pad, Theme::Space(4)},
                                {Theme::Space(30), Theme::Space(4)});
    item.initialPriceText = &Widgets::Label(former, "",
                                            {Theme::TextFamily, Theme::SmallSize, Theme::Muted,
                                             Text::Alignment::MiddleRight, Theme::Lines::Ellipsis});
    WineCartControls(root, item, {1, 0}, {-Pad, Pad});
    SceneObject& remove = Place("Remove", *item.inCartContainer, {0, 0.5f}, {1, 0.5f}, {-Theme::Space(1), 0},
                                {RoundButton, RoundButton});
    item.removeCartButton = &IconButton(remove, "delete", Theme::SecondaryButton, Theme::Muted);
}

void BuildCartLine(SceneObject& root) {
    root.AddComponent<Engine::ListCell>();
    RectTransform::Of(root)->SetSizeDelta({Theme::ReferenceWidth - 2 * Pad, ListItemViews::CartLineHeight});
    root.AddComponent<Engine::LayoutElement>().SetPreferredSize(Engine::Axis::Vertical,
                                                                ListItemViews::CartLineHeight);
    Card(root, Theme::Card);
    auto& line = root.AddComponent<Gui::Builders::Components::WineCartListItemBuilder>();
    const float pictureWidth = Theme::Space(18);
    line.wineImage = &Picture(Place("Picture", root, {0, 0.5f}, {0, 0.5f}, {Pad, 0},
                                    {pictureWidth, ListItemViews::CartLineHeight - 2 * Pad}));
    const float left = Pad + pictureWidth + Theme::Space(3);
    line.titleText = &Widgets::Label(Band("Title", root, left, Pad, Pad, Theme::Space(6)), "",
                                     {Theme::SemiboldFamily, Theme::BodySize * 0.9f, Theme::Charcoal,
                                      Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    line.rvfRateText =
        &Widgets::Label(Band("Rvf", root, left, Pad, Pad + Theme::Space(7), Theme::Space(5)), "",
                        {Theme::TextFamily, Theme::SmallSize, Theme::Gold, Text::Alignment::UpperLeft,
                         Theme::Lines::Ellipsis});
    line.priceText = &Widgets::Label(
        Place("Price", root, {0, 0}, {0, 0}, {left, Pad}, {Theme::Space(30), RoundButton}), "",
        {Theme::SemiboldFamily, Theme::HeadingSize * 0.9f, Theme::Burgundy, Text::Alignment::MiddleLeft,
         Theme::Lines::Ellipsis});
    SceneObject& controls = Place("Count", root, {1, 0}, {1, 0}, {-Pad, Pad}, {RoundButton * 3, RoundButton});
    CountControls(controls, line.decreaseButton, line.countText, line.increaseButton);
}

void BuildTextItem(SceneObject& root) {
    root.AddComponent<Engine::ListCell>();
    RectTransform::Of(root)->SetSizeDelta({Theme::ReferenceWidth, ListItemViews::TextItemHeight});
    root.AddComponent<Engine::LayoutElement>().SetPreferredSize(Engine::Axis::Vertical,
                                                                ListItemViews::TextItemHeight);
    root.AddComponent<Engine::Image>().SetColor(Theme::White);
    auto& item = root.AddComponent<Gui::Builders::Components::StringListItemBuilder>();
    SceneObject& icon =
        Place("Icon", root, {0, 0.5f}, {0, 0.5f}, {Pad, 0}, {Theme::Space(6), Theme::Space(6)});
    Widgets::Label(icon, "search",
                   {Theme::IconFamily, Theme::IconSize * 0.6f, Theme::Muted, Text::Alignment::MiddleCenter,
                    Theme::Lines::Ellipsis});
    SceneObject& label = Band("Text", root, Pad + Theme::Space(9), Pad, 0, ListItemViews::TextItemHeight);
    item.textRef = &Widgets::Label(label, "",
                                   {Theme::TextFamily, Theme::BodySize, Theme::Charcoal,
                                    Text::Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    SceneObject& divider = Band("Divider", root, Pad, 0, ListItemViews::TextItemHeight - 2, 2);
    divider.AddComponent<Engine::Image>().SetColor(Theme::Divider);
}

void BuildPictoItem(SceneObject& root) {
    RectTransform::Of(root)->SetSizeDelta({ListItemViews::PictoSide, ListItemViews::PictoSide});
    auto& image = root.AddComponent<Engine::Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    root.AddComponent<Gui::Builders::Components::SpriteBuilder>();
}

} // namespace

Engine::Template ListItemViews::WineStripItem() {
    return Engine::Template("WineStripItem", &BuildStripItem, &NewRect);
}
Engine::Template ListItemViews::WineRowItem() {
    return Engine::Template("WineRowItem", &BuildRowItem, &NewRect);
}
Engine::Template ListItemViews::CartLine() { return Engine::Template("CartLine", &BuildCartLine, &NewRect); }
Engine::Template ListItemViews::TextItem() { return Engine::Template("TextItem", &BuildTextItem, &NewRect); }
Engine::Template ListItemViews::PictoItem() {
    return Engine::Template("PictoItem", &BuildPictoItem, &NewRect);
}

} // namespace AppScenes
