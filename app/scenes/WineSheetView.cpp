/*
 * Builds the wine sheet's object tree and connects it to a WineScreen, which receives pointers to
 * the parts that change with the wine. Build adds the screen to the root, gets the scrolling frame
 * from SheetBlocks, then adds the blocks one after the other in page order. The texts that depend
 * on the wine start empty, and the stock lines and the similar wines start inactive.
 * LoadRegionImages stands apart: it reads the region maps from disk, for the estate block here and
 * for the 3-D panels.
 */
#include "app/scenes/WineSheetView.h"

#include "app/api/Pictos/PictosManager.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/Custom/SpriteGuiList.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/MediaViews.h"
#include "app/scenes/SheetBlocks.h"
#include "app/scenes/Widgets.h"
#include "app/screens/Medias/VideoContainer.h"
#include "app/screens/WineSheet/WineScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonDocument.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <fstream>
#include <iterator>

namespace AppScenes {

namespace {

using Engine::Alignment;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Text;
using Gui::Screen::MainScene::WineScreen;

// The width left for content inside a card, after Space(3) and Space(4) are taken off on each
// side. It is a constant, so blocks can be sized before any layout has run.
constexpr float CardInner = Theme::ReferenceWidth - 2 * Theme::Space(3) - 2 * Theme::Space(4);
constexpr float SummaryHeight = Theme::Space(62);
constexpr float PictureWidth = Theme::Space(36);
// Side of the square touch areas for the heart, the star and the header's cart; the title is
// shortened by the same amount to clear the heart.
constexpr float Round = Theme::Space(12);

// Places an empty label from the parent's top left corner, which is why the callers' y offsets are
// zero or negative.
Text& Line(SceneObject& parent, const char* name, Engine::Vector2 position, Engine::Vector2 size,
           const Theme::TextStyle& style) {
    return Widgets::Label(Widgets::Place(parent, name, {0, 1}, {0, 1}, position, size), "", style);
}

// A stock indicator: a coloured dot and its words; the four share one place and one is shown.
SceneObject& StockState(SceneObject& parent, const char* name, const char* words, Engine::Color color,
                        Engine::Vector2 position) {
    SceneObject& o =
        Widgets::Place(parent, name, {0, 1}, {0, 1}, position, {Theme::Space(60), Theme::Space(5)});
    SceneObject& dot =
        Widgets::Place(o, "Dot", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Theme::Space(2), Theme::Space(2)});
    // A radius of Space(1) on a square of side Space(2) rounds it into a circle.
    dot.AddComponent<Engine::Image>().SetColor(color);
    dot.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(1));
    Line(o, "Label", {Theme::Space(3), 0}, {Theme::Space(56), Theme::Space(5)},
         {Theme::SemiboldFamily, Theme::CaptionSize, color, Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    // The label is the only Text under this object, as the dot has just an image, so the search by
    // type finds it.
    o.GetComponentInChildren<Text>()->SetText(words);
    // Line anchors at the top left; this moves the label to the middle of the left edge, level
    // with the dot. The x offset of Space(3) then leaves a gap of Space(1) after the dot, which is
    // Space(2) wide.
    RectTransform::Of(*o.Find("Label"))->SetAnchors({0, 0.5f}, {0, 0.5f});
    RectTransform::Of(*o.Find("Label"))->SetPivot({0, 0.5f});
    // All four indicators start hidden, so the place stays blank until one of them is switched on.
    o.SetActive(false);
    return o;
}

// A pill of a given look, its text centred.
SceneObject& Pill(SceneObject& parent, const char* name, Engine::Vector2 position, float width,
                  Engine::Color fill, Engine::Color ink, const char* words, Text** text = nullptr) {
    SceneObject& o = Widgets::Place(parent, name, {0, 1}, {0, 1}, position, {width, Theme::Space(5)});
    o.AddComponent<Engine::Image>().SetColor(fill);
    o.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Grid * 2.5f);
    // The text goes on a child stretched over the pill, so the image and the label each have an
    // object of their own.
    SceneObject& label = RectTransform::CreateObject("Text", &o);
    RectTransform::Of(label)->Stretch();
    Text& t = Widgets::Label(
        label, words,
        {Theme::SemiboldFamily, Theme::SmallSize, ink, Alignment::MiddleCenter, Theme::Lines::Ellipsis});
    // Only a caller whose words change later asks for the label: the discount does, while "Pépite"
    // is fixed.
    if (text) *text = &t;
    return o;
}

// Makes a toggle out of one icon glyph, named by its ligature in the icon font, that changes
// colour between on and off. The glyph starts in the off colour, the same as disableColor, so it
// looks right before the toggle first sets it. It is made a raycast target because it is the only
// graphic added here that could receive the tap.
Favorites::FavoriteButton& GlyphToggle(SceneObject& o, const char* ligature, Engine::Color on) {
    auto& glyph = Widgets::Label(o, ligature, {Theme::IconFamily, Theme::IconSize * 0.9f, Theme::Divider});
    glyph.SetRaycastTarget(true);
    auto& toggle = o.AddComponent<Favorites::FavoriteButton>();
    toggle.image = &glyph;
    toggle.enableColor = on;
    toggle.disableColor = Theme::Divider;
    return toggle;
}

void Summary(SceneObject& page, WineScreen& screen) {
    SceneObject& card = SheetBlocks::Card(page, "Summary");
    SceneObject& top = SheetBlocks::Fixed(card, "Top", SummaryHeight);
    SceneObject& picture =
        Widgets::Place(top, "Picture", {0, 1}, {0, 1}, {0, 0}, {PictureWidth, SummaryHeight});
    screen.wineImage = &Widgets::Picture(picture);

    // The column right of the picture is laid out by hand, in Space units down from the top: pills
    // 0 to 5, title 7 to 25, baseline 26 to 32, price 34 to 44, stock 45 to 50, pictograms from
    // 52. Making one of them taller means moving all those below it, and perhaps raising
    // SummaryHeight.
    const float left = PictureWidth + Theme::Space(3);
    const float width = CardInner - left;
    screen.discountContainer = &Pill(top, "Discount", {left, 0}, Theme::Space(40), Theme::Gold, Theme::White,
                                     "", &screen.discountText);
    // The discount pill is Space(40) wide, so starting at Space(41) leaves a gap of Space(1). This
    // place is fixed: the pill does not move left when there is no discount.
    screen.pictoPepite = &Pill(top, "Pepite", {left + Theme::Space(41), 0}, Theme::Space(22), Theme::Burgundy,
                               Theme::Cream, "Pépite");
    screen.titleText = &Line(top, "Title", {left, -Theme::Space(7)}, {width - Round, Theme::Space(18)},
                             {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal,
                              Alignment::UpperLeft, Theme::Lines::Ellipsis});
    screen.favoritesButton = &GlyphToggle(
        Widgets::Place(top, "Heart", {1, 1}, {1, 1}, {0, 0}, {Round, Round}), "favorite", Theme::Burgundy);
    screen.baselineText = &Line(
        top, "Baseline", {left, -Theme::Space(26)}, {width, Theme::Space(6)},
        {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    screen.priceText = &Line(
        top, "Price", {left, -Theme::Space(34)}, {width, Theme::Space(10)},
        {Theme::SemiboldFamily, Theme::TitleSize, Theme::Burgundy, Alignment::MiddleLeft, Theme::Lines::One});
    // One position for the four indicators, which replace each other in the same place.
    const Engine::Vector2 stock{left, -Theme::Space(45)};
    screen.stockStatusAvailable =
        &StockState(top, "StockAvailable", "Disponible à la foire", Theme::InStock, stock);
    screen.stockStatusLowStock =
        &StockState(top, "StockLow", "Plus que quelques bouteilles", Theme::LowStock, stock);
    screen.stockStatusUnavailable = &StockState(top, "StockUnavailable", "Épuisé", Theme::OutOfStock, stock);
    screen.stockStatusShopOnly =
        &StockState(top, "StockShopOnly", "En boutique uniquement", Theme::StockUnknown, stock);
    SceneObject& pictos = Widgets::Place(top, "Pictos", {0, 1}, {0, 1}, {left, -Theme::Space(52)},
                                         {width, ListItemViews::PictoSide * 1.5f});
    auto& row = pictos.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(1));
    auto& list = pictos.AddComponent<Gui::Components::List::Custom::SpriteGuiList>();
    list.itemTemplate = ListItemViews::PictoItem();
    // The screen keeps the list component, not its object; the list gets its item template here
    // and its pictograms later.
    screen.pictosContainer = &list;

    // The critic's rating, then the public one (never shown).
    SceneObject& rvf = SheetBlocks::Fixed(card, "Rvf", Theme::Space(6));
    screen.rvfRateText = &Widgets::Label(
        rvf, "",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    screen.publicRateContainer = &SheetBlocks::Fixed(card, "PublicRate", Theme::Space(6));

    SceneObject& actions = SheetBlocks::Fixed(card, "Actions", Widgets::ButtonHeight);
    // Two buttons and a gap of Space(2) fill the row: one is placed from the left edge and the
    // other from the right, so the gap falls between them.
    const float half = (CardInner - Theme::Space(2)) / 2;
    SceneObject& cart =
        Widgets::Place(actions, "Cart", {0, 1}, {0, 1}, {0, 0}, {half, Widgets::ButtonHeight});
    Widgets::Style(cart, Theme::PrimaryButton);
    // No click handler is attached here, unlike for the tasting button below; the screen gets the
    // button itself.
    screen.cartButton = &cart.AddComponent<Engine::Button>();
    screen.cartButton->SetTargetGraphic(cart.GetComponent<Engine::Image>());
    Widgets::Label(RectTransform::CreateObject("Label", &cart), "Ajouter au panier",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::White});
    RectTransform::Of(*cart.Find("Label"))->Stretch();
    SceneObject& taste =
        Widgets::Place(actions, "Taste", {1, 1}, {1, 1}, {0, 0}, {half, Widgets::ButtonHeight});
    Widgets::Style(taste, Theme::SecondaryButton);
    // Set after Style, so that Cream has the last word on the fill. The Image must exist by now,
    // as the pointer is used without a check.
    taste.GetComponent<Engine::Image>()->SetColor(Theme::Cream);
    auto& tasteButton = taste.AddComponent<Engine::Button>();
    tasteButton.SetTargetGraphic(taste.GetComponent<Engine::Image>());
    // The screen is both the listener's owner and captured by reference, so the callback needs it
    // to be alive.
    tasteButton.OnClick().Add(screen, [&screen] { screen.OnTasteScreenButtonClick(); });
    Widgets::Label(RectTransform::CreateObject("Label", &taste), "Fiche de dégustation",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy});
    RectTransform::Of(*taste.Find("Label"))->Stretch();
    screen.buttonTaste = &taste;

    SceneObject& rating = SheetBlocks::Fixed(card, "Rating", Round);
    screen.ratingButton = &GlyphToggle(
        Widgets::Place(rating, "Star", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Round, Round}), "star", Theme::Gold);
    SceneObject& rate =
        Widgets::Place(rating, "Rate", {0, 0.5f}, {0, 0.5f}, {Round, 0}, {Theme::Space(60), Round});
    // The fully transparent image gives the button an area to be tapped that covers the whole
    // rectangle, not just the words.
    rate.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    screen.simpleRateButton = &rate.AddComponent<Engine::Button>();
    Widgets::Label(RectTransform::CreateObject("Label", &rate), "Noter ce vin",
                   {Theme::SemiboldFamily, Theme::CaptionSize, Theme::Charcoal, Alignment::MiddleLeft});
    RectTransform::Of(*rate.Find("Label"))->Stretch();
}

// `text` is a reference to one of the screen's own pointers, so the field is filled directly and
// has to be a plain Text*. The paragraph stays empty here; only the heading is fixed.
void TextCard(SceneObject& page, const char* name, const char* heading, Text*& text, bool italic = false) {
    SceneObject& card = SheetBlocks::Card(page, name);
    SheetBlocks::Heading(card, heading);
    text = &SheetBlocks::Paragraph(
        card, "Text", {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Alignment::UpperLeft});
    if (italic) text->SetStyle(Text::Italic);
    text->SetLineSpacing(1.15f);
}

void Domain(SceneObject& page, WineScreen& screen) {
    SceneObject& card = SheetBlocks::Card(page, "Domain");
    SheetBlocks::Heading(card, "Le domaine");
    screen.domainText = &SheetBlocks::Paragraph(
        card, "Text", {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Alignment::UpperLeft});
    SceneObject& map = SheetBlocks::Fixed(card, "Map", Theme::Space(60));
    SceneObject& picture = Widgets::Place(map, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                          {Theme::Space(60), Theme::Space(60)});
    auto& image = picture.AddComponent<Engine::Image>();
    // The box is square; a map of another shape is fitted inside it without being stretched.
    image.SetPreserveAspect(true);
    // The map is only looked at, so it should not catch touches.
    image.SetRaycastTarget(false);
    screen.regionImageSprite = &image;
    // Every listed map is read from disk while the sheet is being built. None is put into the
    // image here; the screen holds the whole set to pick from by region name.
    screen.regionImageArray = WineSheetView::LoadRegionImages(Static::AppFolders::Assets() / "regions");
}

// A strip that scrolls sideways inside a page that scrolls down. The viewport is the fixed window,
// and the content under it holds the row of wines and is what the ScrollRect moves.
void Similar(SceneObject& page, WineScreen& screen) {
    SceneObject& block = SheetBlocks::Group(page, "Similar", Theme::Space(2));
    screen.similarWinesContainer = &block;
    SheetBlocks::Heading(block, "Vins similaires");
    // The extra Space(4) over an item's height equals the two Space(2) values in the row's
    // padding.
    SceneObject& viewport =
        SheetBlocks::Fixed(block, "Strip", ListItemViews::StripItemHeight + Theme::Space(4));
    RectTransform& rect = SheetBlocks::Scroller(viewport, true);
    SceneObject& content = rect.GetSceneObject();
    auto& row = content.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(3));
    row.SetPadding({Theme::Space(1), Theme::Space(1), Theme::Space(2), Theme::Space(2)});
    row.SetChildAlignment(Alignment::MiddleLeft);
    // Lets the content grow as wide as its items need. Without it the width would not follow the
    // number of wines, and the strip could not scroll to the last one.
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::Axis::Horizontal,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    auto& list = content.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = ListItemViews::WineStripItem();
    screen.similarWineGuiList = &list;
    auto& scroll = viewport.AddComponent<Engine::ScrollRect>();
    // Sideways only; up and down belongs to the page's own scroll.
    scroll.SetVertical(false);
    scroll.SetContent(&rect);
    screen.similarScrollRect = &scroll;
    // The heading is inside the block too, so a wine with nothing similar shows no empty section.
    // Whoever fills the list has to activate similarWinesContainer.
    block.SetActive(false);
}

void Bottom(SceneObject& page, WineScreen& screen) {
    SceneObject& card = SheetBlocks::Card(page, "Bottom");
    SceneObject& line = SheetBlocks::Fixed(card, "PriceLine", Theme::Space(10));
    Widgets::Label(line, "Prix foire",
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Alignment::MiddleLeft});
    // The caption is on the line itself and the price on a child stretched over it: both use the
    // full width, one aligned left and the other right. This is a second price label besides the
    // one in the summary, so both need filling.
    SceneObject& price = RectTransform::CreateObject("Price", &line);
    RectTransform::Of(price)->Stretch();
    screen.priceBottomText = &Widgets::Label(price, "",
                                             {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy,
                                              Alignment::MiddleRight, Theme::Lines::One});
}

} // namespace

// Returns the maps in the order of the index. An unusable index gives an empty list, and an entry
// whose picture does not load is skipped, so a position in the result need not match the position
// in the file.
std::vector<Gui::Screen::MainScene::RegionImages>
WineSheetView::LoadRegionImages(const std::filesystem::path& folder) {
    std::vector<Gui::Screen::MainScene::RegionImages> regions;
    std::ifstream in(folder / "regions.json", std::ios::binary);
    // A file that could not be opened reads as an empty text, so a missing index goes through the
    // same test as a malformed one.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto index = Engine::Json::JsonDocument::Parse(text);
    if (!index.Ok() || !index.Root().IsArray()) {
        Engine::Log::Error("Region maps: cannot read " + (folder / "regions.json").string());
        return regions;
    }
    for (std::size_t i = 0; i < index.Root().Size(); ++i) {
        const auto entry = index.Root()[i];
        const std::string file = entry["file"].GetString();
        // Only the stem is used: "maps/alsace.png" becomes "alsace", looked up in `folder` itself.
        // The index's own folder and extension have no effect.
        auto sprite = Pictos::PictosManager::LoadSprite(folder, std::filesystem::path(file).stem().string());
        if (sprite) regions.push_back({entry["regionName"].GetString(), std::move(sprite)});
    }
    return regions;
}

// The screen is created first because the frame and each block store their parts in it or attach
// listeners to it. The returned reference is to a component of `root`, not to an object the caller
// owns.
WineScreen& WineSheetView::Build(SceneObject& root, SceneObject& container) {
    auto& screen = root.AddComponent<WineScreen>();
    // Filled in by Frame, which therefore has to run before the cart is placed in the bar.
    SceneObject* bar = nullptr;
    Engine::ScrollRect& scroll = SheetBlocks::Frame(container, screen, "Fiche vin", &bar);
    SceneObject& cart =
        Widgets::Place(*bar, "HeaderCart", {1, 0.5f}, {1, 0.5f}, {-Theme::Space(3), 0}, {Round, Round});
    screen.headerCartButton = &SheetBlocks::IconButton(cart, "shopping_cart", Theme::Burgundy, Theme::Cream);
    screen.scrollRect = &scroll;
    SceneObject& page = scroll.GetContent()->GetSceneObject();
    // The same object as `page`: the content whose size depends on all the blocks added below.
    screen.rectTransformToRefresh = scroll.GetContent();

    Summary(page, screen);
    // The height follows from the width by the video's ratio, so the block keeps its proportions
    // if CardInner changes.
    SceneObject& medias =
        SheetBlocks::Fixed(page, "Medias", CardInner * Gui::Screen::MainScene::VideoContainer::HeightRatio);
    screen.mediasContainer = &MediaViews::Build(medias, root);
    TextCard(page, "Details", "Caractéristiques", screen.detailsText);
    TextCard(page, "Comment", "L’avis de la Revue du Vin de France", screen.commentText, true);
    Domain(page, screen);
    Similar(page, screen);
    Bottom(page, screen);
    return screen;
}

} // namespace AppScenes
