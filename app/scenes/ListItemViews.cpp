/*
 * Builds the cells that the app's lists show: the wine card of the strips, the full-width wine
 * row, the cart line, the text line and the small picto. Each template pairs a build function with
 * NewRect. A build function creates the objects without any wine in them and, except for the
 * picto, stores pointers to its labels, pictures and buttons in a builder component on the root,
 * through which the cell is filled later. The strip card and the row share one builder type and
 * most helpers, so a change to Heart, Line or Discount shows in both.
 */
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
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLineLimit.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <memory>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Text;
using Engine::Vector2;
using Gui::Builders::Components::WineListItemBuilder;

// The common inset between a cell's edge and its contents; several positions below are sums that
// start with it.
constexpr float Pad = Theme::Grid * 3;
// The side of the round buttons and the height of the cart controls. The strip card also derives
// the price's position from it, so a larger button pushes the price up and shortens the details.
constexpr float RoundButton = Theme::Grid * 10;

// The build functions call RectTransform::Of on their root straight away, so the root must be
// created with a RectTransform.
std::unique_ptr<Engine::Transform> NewRect() { return std::make_unique<RectTransform>(); }

// A child spanning its parent's width less the insets, `height` tall, `top` below the parent's top edge.
SceneObject& Band(const char* name, SceneObject& parent, float left, float right, float top, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    RectTransform& rect = *RectTransform::Of(o);
    // The anchors span the parent's width, so the size's x is a difference to that width: in a
    // parent of 300, insets of 10 and 20 give -30, a band 270 wide that starts at 10. The y axis
    // points up, hence the negated `top`.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({left, -top});
    rect.SetSizeDelta({-(left + right), height});
    return o;
}

// The colour belongs to the Image, while the rounded corners and the shadow belong to the
// ImageShape beside it on the same object.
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
    // Works on a copy of the style, because the radius depends on the button: half its height, so
    // 20 for a button of 40 by 40, which makes a circle. The object must therefore have its final,
    // square size before this is called.
    Theme::BoxStyle round = style;
    round.radius = RectTransform::Of(o)->GetSize().y / 2;
    Widgets::Style(o, round);
    auto& button = o.AddComponent<Engine::Button>();
    // Fetches the Image that Widgets::Style has just put on the object, so the styling has to come
    // first.
    button.SetTargetGraphic(o.GetComponent<Engine::Image>());
    // The object itself carries the background, so the glyph goes on a child stretched over it.
    SceneObject& icon = RectTransform::CreateObject("Icon", &o);
    RectTransform::Of(icon)->Stretch();
    Widgets::Label(icon, ligature,
                   {Theme::IconFamily, Theme::IconSize * 0.6f, glyph, Text::Alignment::MiddleCenter,
                    Theme::Lines::Ellipsis});
    return button;
}

// The heart: an outline while the wine is not a favourite, filled with burgundy once it is.
Favorites::FavoriteButton& Heart(SceneObject& o) {
    // Two glyphs lie on top of each other and share one style. The outline below stays as it is;
    // FavoriteButton is given only the filled one, and its two colours decide whether that one
    // covers the outline.
    const Theme::TextStyle glyph{Theme::IconFamily, Theme::IconSize * 0.75f, Theme::Muted,
                                 Text::Alignment::MiddleCenter, Theme::Lines::One};
    SceneObject& outline = RectTransform::CreateObject("Outline", &o);
    RectTransform::Of(outline)->Stretch();
    Widgets::Label(outline, "favorite_border", glyph);
    SceneObject& fill = RectTransform::CreateObject("Fill", &o);
    RectTransform::Of(fill)->Stretch();
    auto& filled = Widgets::Label(fill, "favorite", glyph);
    // Makes the upper glyph the one that receives the touches, also while its colour is clear.
    filled.SetRaycastTarget(true);
    auto& heart = o.AddComponent<Favorites::FavoriteButton>();
    heart.image = &filled;
    heart.enableColor = Theme::Burgundy;
    heart.disableColor = Engine::Color::Clear();
    // The shared style would draw the filled glyph in the muted colour. Starting with the disabled
    // colour keeps the heart from looking filled before its state is known.
    filled.SetColor(heart.disableColor);
    return heart;
}

// Makes `o` both the row and the list: the pictos become its children and the layout group sets
// them side by side. The caller is responsible for the row's height.
Gui::Components::List::Custom::SpriteGuiList& PictoRow(SceneObject& o) {
    auto& row = o.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(1));
    auto& list = o.AddComponent<Gui::Components::List::Custom::SpriteGuiList>();
    list.itemTemplate = ListItemViews::PictoItem();
    return list;
}

// Minus, count and plus side by side, right-aligned in `o`.
void CountControls(SceneObject& o, Engine::Button*& minus, Text*& count, Engine::Button*& plus) {
    // The controls are squares as tall as `o`, counted from its right edge: with a height of 40,
    // plus sits at 0, the count at -40 and minus at -80. `o` must therefore be at least three
    // times as wide as it is tall, which the callers ensure with RoundButton * 3.
    const float side = RectTransform::Of(o)->GetSize().y;
    // The results go out through references to pointers, because the wine items and the cart line
    // keep them in builders of different types.
    plus = &IconButton(Widgets::Place(o, "Plus", {1, 0.5f}, {1, 0.5f}, {0, 0}, {side, side}), "add",
                       Theme::PrimaryButton, Theme::White);
    SceneObject& amount = Widgets::Place(o, "Count", {1, 0.5f}, {1, 0.5f}, {-side, 0}, {side, side});
    count = &Widgets::Label(amount, "",
                            {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal,
                             Text::Alignment::MiddleCenter, Theme::Lines::Ellipsis});
    minus = &IconButton(Widgets::Place(o, "Minus", {1, 0.5f}, {1, 0.5f}, {-2 * side, 0}, {side, side}),
                        "remove", Theme::OutlineButton, Theme::Burgundy);
}

// Creates both states of the cart controls, a single add button and the three-part counter, in the
// same corner: they overlap whenever both are active. The pivot is the bottom right corner, so the
// counter extends to the left from the same point.
void WineCartControls(SceneObject& parent, WineListItemBuilder& item, Vector2 anchor, Vector2 position) {
    SceneObject& out =
        Widgets::Place(parent, "OutOfCart", anchor, {1, 0}, position, {RoundButton, RoundButton});
    item.outOfCartContainer = &out;
    item.shopButton = &IconButton(out, "add_shopping_cart", Theme::PrimaryButton, Theme::White);
    SceneObject& in =
        Widgets::Place(parent, "InCart", anchor, {1, 0}, position, {RoundButton * 3, RoundButton});
    item.inCartContainer = &in;
    CountControls(in, item.decreaseButton, item.inCartAmountText, item.increaseButton);
}

// The details of an item, one line under the other: a line the wine has nothing for is hidden and takes
// no room.
SceneObject& Column(SceneObject& parent, float left, float right, float top, float height) {
    SceneObject& o = Band("Details", parent, left, right, top, height);
    auto& layout = o.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetSpacing(Theme::Space(1) / 2);
    // The layout sets both sizes of its children: they get the column's full width, at which their
    // text wraps, and the height their content then asks for. Objects added to the column need no
    // size of their own.
    layout.SetControlChildSize(Engine::Axis::Horizontal, true);
    layout.SetControlChildSize(Engine::Axis::Vertical, true);
    layout.SetForceExpandChild(Engine::Axis::Horizontal, true);
    return o;
}

// A line of the column, wrapped to at most `lines` lines, the last one cut with an ellipsis.
Text& Line(SceneObject& column, const char* name, const Theme::TextStyle& style, int lines) {
    SceneObject& o = RectTransform::CreateObject(name, &column);
    Text& text = Widgets::Label(o, "", style);
    // Set after the label is made, so that it overrides the line mode that comes with the style.
    text.SetVerticalOverflow(Text::Overflow::Ellipsis);
    o.AddComponent<Engine::TextLineLimit>().SetMaxLines(lines);
    return text;
}

// The offer pill, as tall as its text wrapped at the column's width, so that no part of the offer is lost.
void Discount(SceneObject& column, WineListItemBuilder& item) {
    SceneObject& badge = RectTransform::CreateObject("Discount", &column);
    badge.AddComponent<Engine::Image>().SetColor(Theme::Gold);
    badge.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(3));
    // The pill has a layout of its own, so its height is that of the text plus the padding, and
    // the column around it reads that height. A text 30 high with paddings of 4 above and below
    // makes a pill of 38.
    auto& layout = badge.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding({Theme::Space(2), Theme::Space(2), Theme::Space(1), Theme::Space(1)});
    layout.SetControlChildSize(Engine::Axis::Horizontal, true);
    layout.SetControlChildSize(Engine::Axis::Vertical, true);
    layout.SetForceExpandChild(Engine::Axis::Horizontal, true);
    // The builder gets the whole pill and not just the text, so hiding it also removes the golden
    // background and frees its room in the column.
    item.discountContainer = &badge;
    SceneObject& label = RectTransform::CreateObject("Text", &badge);
    Text& text = Widgets::Label(label, "",
                                {Theme::SemiboldFamily, Theme::SmallSize * 0.85f, Theme::Charcoal,
                                 Text::Alignment::MiddleCenter, Theme::Lines::Wrap});
    // Every line is drawn: glyph metrics rounded at small screen sizes can make the measured box a hair
    // short.
    text.SetVerticalOverflow(Text::Overflow::Overflow);
    item.discountText = &text;
}

void Pictos(SceneObject& column, WineListItemBuilder& item) {
    SceneObject& row = RectTransform::CreateObject("Pictos", &column);
    // The row asks for the height of one picto whether or not the list has put any into it yet.
    row.AddComponent<Engine::LayoutElement>().SetPreferredSize(Engine::Axis::Vertical,
                                                               ListItemViews::PictoSide);
    item.pictosContainer = &PictoRow(row);
}

// The vintage is on the origin line already: the title leaves it out.
void VintageOnce(WineListItemBuilder& item) {
    // The function is stored in the very item it refers to, so the reference cannot outlive it.
    // The title is read when it runs, so it must already have been written for this wine by then.
    item.OnSetup = [&item](const WineListItemBuilder::WinePtr& wine) {
        // A year of zero or less counts as no vintage, and the title is left alone.
        if (!item.titleText || wine->GetYear() <= 0) return;
        const std::string year = " " + std::to_string(wine->GetYear());
        std::string title = item.titleText->GetText();
        // Only a year at the very end goes, together with the space before it: "Margaux 2015" has
        // 12 characters and " 2015" has 5, so 7 remain, "Margaux". "Cuvée 2015 Rouge" stays whole,
        // and the size test keeps a title from being cut down to nothing.
        if (title.size() > year.size() && title.ends_with(year)) {
            title.resize(title.size() - year.size());
            item.titleText->SetText(title);
        }
    };
}

// Both styles ask for wrapping, since they are used with Line, which sets the real limit: two
// lines for a title, one for a detail.
const Theme::TextStyle TitleStyle(float size) {
    return {Theme::SemiboldFamily, size, Theme::Charcoal, Text::Alignment::UpperLeft, Theme::Lines::Wrap};
}
const Theme::TextStyle DetailStyle(float size, Engine::Color color) {
    return {Theme::TextFamily, size, color, Text::Alignment::UpperLeft, Theme::Lines::Wrap};
}

// From top to bottom the card holds the picture, the details, the price and the cart controls. The
// picture is measured from the top and the last two from the bottom; the details get what is left
// between them.
void BuildStripItem(SceneObject& root) {
    // Everything of the item stays inside it: out of sight, a renderer leaves it unwalked.
    root.AddComponent<Engine::ListCell>();
    // The size is given twice: the rectangle serves rows whose layout leaves the size of its
    // children alone, the LayoutElement serves layouts and fitters that ask for a preferred size.
    // Keep the two equal.
    RectTransform::Of(root)->SetSizeDelta({ListItemViews::StripItemWidth, ListItemViews::StripItemHeight});
    auto& element = root.AddComponent<Engine::LayoutElement>();
    element.SetPreferredSize(Engine::Axis::Horizontal, ListItemViews::StripItemWidth);
    element.SetPreferredSize(Engine::Axis::Vertical, ListItemViews::StripItemHeight);
    Card(root, Theme::Card);
    auto& item = root.AddComponent<WineListItemBuilder>();

    const float pictureHeight = Theme::Space(28);
    item.wineImage = &Widgets::Picture(Band("Picture", root, Pad, Pad, Pad, pictureHeight));
    item.favoritesButton = &Heart(Widgets::Place(
        root, "Heart", {1, 1}, {1, 1}, {-Theme::Space(1), -Theme::Space(1)}, {RoundButton, RoundButton}));
    // The price sits above the cart controls, which take the card's whole width once the wine is in the cart.
    const float priceBottom = Pad + RoundButton;
    // The details start below the picture and end above the price, whose Space(6) and a small gap
    // make up the Space(7) subtracted below. If Grid were 4 and Space(n) 4n, `top` would be 12 +
    // 112 + 4 = 128, priceBottom 12 + 40 = 52, and the column the card's height less 128 + 52 + 28
    // = 208.
    const float top = Pad + pictureHeight + Theme::Space(1);
    SceneObject& column =
        Column(root, Pad, Pad, top, ListItemViews::StripItemHeight - top - priceBottom - Theme::Space(7));
    item.titleText = &Line(column, "Title", TitleStyle(Theme::CaptionSize * 0.85f), 2);
    item.baselineText = &Line(column, "Baseline", DetailStyle(Theme::SmallSize, Theme::Muted), 1);
    item.rvfRateText = &Line(column, "Rvf", DetailStyle(Theme::SmallSize, Theme::GoldInk), 1);
    Discount(column, item);
    Pictos(column, item);
    VintageOnce(item);

    item.priceText = &Widgets::Label(Widgets::Place(root, "Price", {0, 0}, {0, 0}, {Pad, priceBottom},
                                                    {Theme::Space(20), Theme::Space(6)}),
                                     "",
                                     {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy,
                                      Text::Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    // On the price's line but from the opposite corner, so the two prices grow towards each other
    // and share one baseline offset.
    SceneObject& former = Widgets::Place(root, "InitialPrice", {1, 0}, {1, 0}, {-Pad, priceBottom},
                                         {Theme::Space(16), Theme::Space(6)});
    item.initialPriceText = &Widgets::Label(former, "",
                                            {Theme::TextFamily, Theme::SmallSize, Theme::Muted,
                                             Text::Alignment::MiddleRight, Theme::Lines::Ellipsis});
    WineCartControls(root, item, {1, 0}, {-Pad, Pad});
}

// A cell of a vertical list, `height` tall and as wide as the list makes it (its layout controls the
// width); alone, it spans its parent less `inset` on each side.
void WidthCell(SceneObject& root, float height, float inset) {
    root.AddComponent<Engine::ListCell>();
    RectTransform& rect = *RectTransform::Of(root);
    // Stretched between the parent's sides, with the pivot in the middle so that the width taken
    // off is split evenly: in a parent of 360 an inset of 12 gives -24, a cell 336 wide with 12
    // free on each side.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-2 * inset, height});
    auto& element = root.AddComponent<Engine::LayoutElement>();
    // Repeats the height for layouts that read preferred sizes. The width is only flexible, so the
    // list decides it.
    element.SetPreferredSize(Engine::Axis::Vertical, height);
    element.SetFlexibleSize(Engine::Axis::Horizontal, 1);
}

// Three zones side by side: the picture, the details, and a strip of width `right` for the prices.
// The details end where that strip begins, so widening the strip narrows the text.
void BuildRowItem(SceneObject& root) {
    WidthCell(root, ListItemViews::RowItemHeight, Pad);
    Card(root, Theme::Card);
    auto& item = root.AddComponent<WineListItemBuilder>();

    const float pictureWidth = Theme::Space(22);
    // Placed from the left middle with Pad above and below, so the picture follows RowItemHeight.
    SceneObject& picture = Widgets::Place(root, "Picture", {0, 0.5f}, {0, 0.5f}, {Pad, 0},
                                          {pictureWidth, ListItemViews::RowItemHeight - 2 * Pad});
    item.wineImage = &Widgets::Picture(picture);
    const float left = Pad + pictureWidth + Theme::Space(3);
    const float right = Theme::Space(30);
    SceneObject& column = Column(root, left, right, Pad, ListItemViews::RowItemHeight - 2 * Pad);
    item.titleText = &Line(column, "Title", TitleStyle(Theme::BodySize * 0.9f), 2);
    item.baselineText = &Line(column, "Baseline", DetailStyle(Theme::CaptionSize * 0.9f, Theme::Muted), 1);
    item.appellationText =
        &Line(column, "Appellation", DetailStyle(Theme::CaptionSize * 0.9f, Theme::Charcoal), 1);
    item.rvfRateText = &Line(column, "Rvf", DetailStyle(Theme::SmallSize, Theme::GoldInk), 1);
    Discount(column, item);
    Pictos(column, item);
    VintageOnce(item);

    item.favoritesButton = &Heart(Widgets::Place(
        root, "Heart", {1, 1}, {1, 1}, {-Theme::Space(1), -Theme::Space(1)}, {RoundButton, RoundButton}));
    // Its width, `right` less Pad, together with the offset of Pad from the edge, fills exactly
    // the strip that the details leave free.
    item.priceText = &Widgets::Label(
        Widgets::Place(root, "Price", {1, 0.5f}, {1, 0.5f}, {-Pad, 0}, {right - Pad, Theme::Space(7)}), "",
        {Theme::SemiboldFamily, Theme::HeadingSize * 0.9f, Theme::Burgundy, Text::Alignment::MiddleRight,
         Theme::Lines::Ellipsis});
    // The bottom edge lies Space(4) above the row's middle. The price is Space(7) high and centred
    // there, so it reaches up 3.5 spaces and the former price clears it.
    SceneObject& former = Widgets::Place(root, "InitialPrice", {1, 0.5f}, {1, 0}, {-Pad, Theme::Space(4)},
                                         {right - Pad, Theme::Space(4)});
    item.initialPriceText = &Widgets::Label(former, "",
                                            {Theme::TextFamily, Theme::SmallSize, Theme::Muted,
                                             Text::Alignment::MiddleRight, Theme::Lines::Ellipsis});
    WineCartControls(root, item, {1, 0}, {-Pad, Pad});
    // A child of the in-cart container, so it appears and disappears with the counter;
    // WineCartControls must have run before, as it sets that container. Anchored at the left edge
    // with its own right edge as pivot, the button lies outside the container, just left of minus.
    SceneObject& remove = Widgets::Place(*item.inCartContainer, "Remove", {0, 0.5f}, {1, 0.5f},
                                         {-Theme::Space(1), 0}, {RoundButton, RoundButton});
    item.removeCartButton = &IconButton(remove, "delete", Theme::OutlineButton, Theme::Muted);
}

// Uses fixed bands instead of the column of the wine items: a hidden line leaves its place empty
// here, and the others do not move up.
void BuildCartLine(SceneObject& root) {
    WidthCell(root, ListItemViews::CartLineHeight, Pad);
    Card(root, Theme::Card);
    auto& line = root.AddComponent<Gui::Builders::Components::WineCartListItemBuilder>();
    const float pictureWidth = Theme::Space(18);
    line.wineImage =
        &Widgets::Picture(Widgets::Place(root, "Picture", {0, 0.5f}, {0, 0.5f}, {Pad, 0},
                                         {pictureWidth, ListItemViews::CartLineHeight - 2 * Pad}));
    const float left = Pad + pictureWidth + Theme::Space(3);
    line.titleText = &Widgets::Label(Band("Title", root, left, Pad, Pad, Theme::Space(6)), "",
                                     {Theme::SemiboldFamily, Theme::BodySize * 0.9f, Theme::Charcoal,
                                      Text::Alignment::UpperLeft, Theme::Lines::Ellipsis});
    // The title takes Space(6) from Pad on, and this line starts Space(7) below Pad, which leaves
    // one space between them.
    line.rvfRateText =
        &Widgets::Label(Band("Rvf", root, left, Pad, Pad + Theme::Space(7), Theme::Space(5)), "",
                        {Theme::TextFamily, Theme::SmallSize, Theme::GoldInk, Text::Alignment::UpperLeft,
                         Theme::Lines::Ellipsis});
    // Starts at the same x as the title and has the height and bottom offset of the counter, so
    // price and count are centred on one line.
    line.priceText = &Widgets::Label(
        Widgets::Place(root, "Price", {0, 0}, {0, 0}, {left, Pad}, {Theme::Space(30), RoundButton}), "",
        {Theme::SemiboldFamily, Theme::HeadingSize * 0.9f, Theme::Burgundy, Text::Alignment::MiddleLeft,
         Theme::Lines::Ellipsis});
    SceneObject& controls =
        Widgets::Place(root, "Count", {1, 0}, {1, 0}, {-Pad, Pad}, {RoundButton * 3, RoundButton});
    CountControls(controls, line.decreaseButton, line.countText, line.increaseButton);
}

void BuildTextItem(SceneObject& root) {
    // No inset: the white lines reach both sides of the parent, and the contents are inset one by
    // one instead.
    WidthCell(root, ListItemViews::TextItemHeight, 0);
    root.AddComponent<Engine::Image>().SetColor(Theme::White);
    auto& item = root.AddComponent<Gui::Builders::Components::StringListItemBuilder>();
    SceneObject& icon =
        Widgets::Place(root, "Icon", {0, 0.5f}, {0, 0.5f}, {Pad, 0}, {Theme::Space(6), Theme::Space(6)});
    Widgets::Label(icon, "search",
                   {Theme::IconFamily, Theme::IconSize * 0.6f, Theme::Muted, Text::Alignment::MiddleCenter,
                    Theme::Lines::Ellipsis});
    // The icon ends Space(6) after Pad and the text starts Space(9) after it, which leaves a gap
    // of three spaces.
    SceneObject& label = Band("Text", root, Pad + Theme::Space(9), Pad, 0, ListItemViews::TextItemHeight);
    item.textRef = &Widgets::Label(label, "",
                                   {Theme::TextFamily, Theme::BodySize, Theme::Charcoal,
                                    Text::Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    // A band 2 high whose top is 2 above the cell's bottom, so it lies on the lower edge inside
    // the cell: from 98 to 100 in a cell of 100. It starts at Pad but runs to the right edge.
    SceneObject& divider = Band("Divider", root, Pad, 0, ListItemViews::TextItemHeight - 2, 2);
    divider.AddComponent<Engine::Image>().SetColor(Theme::Divider);
}

void BuildPictoItem(SceneObject& root) {
    RectTransform::Of(root)->SetSizeDelta({ListItemViews::PictoSide, ListItemViews::PictoSide});
    auto& image = root.AddComponent<Engine::Image>();
    // Pictures of any proportions fit into the square without being distorted.
    image.SetPreserveAspect(true);
    // A touch on a picto is not caught by it and is left to what lies underneath.
    image.SetRaycastTarget(false);
    root.AddComponent<Gui::Builders::Components::SpriteBuilder>();
}

} // namespace

// Meant for lists of cells made with WidthCell: the layout hands them their width and the side
// margins. Heights are not set here, as the cells bring their own.
void ListItemViews::ColumnList(Engine::VerticalLayoutGroup& layout) {
    layout.SetSpacing(Theme::Space(3));
    layout.SetPadding({Pad, Pad, Theme::Space(2), Theme::Space(2)});
    layout.SetControlChildSize(Engine::Axis::Horizontal, true);
    layout.SetForceExpandChild(Engine::Axis::Horizontal, true);
}

// Each call returns a new template, so a list can own its copy; the name is what tells the
// templates apart, while the two functions do the work.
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
