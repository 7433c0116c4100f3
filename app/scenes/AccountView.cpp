/*
 * Builds the account menu, the scan history, the About sheet and the rating dialog, and wires
 * their widgets to the screen components that drive them. Each builder gets its page frame and
 * typed screen from Page, fills the frame's container, then stores pointers to the texts, lists
 * and controls in the screen's public fields. Several texts start empty or at zero, because this
 * code only lays them out. The page descriptions at the top serve both the builders and Pages(),
 * so a new page has to be added to Build and to that list.
 */
#include "app/scenes/AccountView.h"

#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Components/RateStar.h"
#include "app/gui/Screen/MainScene/AboutScreen.h"
#include "app/gui/Screen/MainScene/AccountScreen.h"
#include "app/gui/Screen/MainScene/HistoryScreen.h"
#include "app/gui/Screen/MainScene/RatingScreen.h"
#include "app/lists/History/HistoryManager.h"
#include "app/lists/Rating/RateStarsContainer.h"
#include "app/lists/Rating/RatingManager.h"
#include "app/scenes/Columns.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/StarSprites.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "app/scenes/WineListPage.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Screen::Base::AnimatedScreen;

// The history and About sheets share this order; the rating dialog takes two more, so that it
// stands above either of them.
constexpr int SheetOrder = PageScreens::SheetOrder;
constexpr float PageTop = Theme::Space(38); // below a page's title and subtitle

using Kind = PageScreens::Kind;
// The tab's own page: it uses the tab bar's key and order 0, below the sheets and the dialog
// opened from it.
const PageScreens::Page AccountPage{MainTabBar::AccountKey, "Mon compte",
                                    "Votre panier, votre historique et vos favoris", 0, false};
const PageScreens::Page HistoryPage{"History",  "Historique", "Les vins que vous avez scannés",
                                    SheetOrder, false,        Kind::Sheet};
const PageScreens::Page AboutPage{"About",    "À propos", "ZEV21, le compagnon du catalogue",
                                  SheetOrder, false,      Kind::Sheet};
// The stars say the scale: the dialog needs no subtitle.
const PageScreens::Page RatingPage{
    Rating::RatingManager::RatingScreenKey, "Noter ce vin", "", SheetOrder + 2, false, Kind::Dialog};

// Gives the star template's root a RectTransform; Star sizes the root through RectTransform::Of at
// once and would have nothing to dereference with a plain transform.
std::unique_ptr<Engine::Transform> NewRect() { return std::make_unique<RectTransform>(); }

// PageScreens::Build knows the screen only as an AnimatedScreen, through the callback that adds
// it. The concrete type is therefore fetched again from the root, for builders that need its own
// fields.
template <class TScreen> TScreen& Page(Engine::Scene& scene, const PageScreens::Page& page) {
    SceneObject& root = PageScreens::Build(
        scene, page, [](SceneObject& o) -> AnimatedScreen& { return o.AddComponent<TScreen>(); });
    return *root.GetComponent<TScreen>();
}

// Relies on the page frame having a child named "Container": the result is dereferenced without a
// check, so a renamed child breaks the builders here.
SceneObject& Container(const Engine::Component& screen) { return *screen.GetSceneObject().Find("Container"); }

// A line of the menu: an icon, its label and a chevron, the whole card a button.
Engine::Button& MenuLine(SceneObject& column, const char* name, const char* icon, const char* label) {
    // The line is one space taller than its card (13 against 12), which leaves a gap between
    // neighbouring cards even if the column adds none.
    SceneObject& line = Columns::Fixed(column, name, Theme::Space(13));
    SceneObject& card = Widgets::Box(line, "Card", 0, 0, Theme::Space(12));
    Widgets::Style(card, Theme::Card);
    auto& button = card.AddComponent<Engine::Button>();
    // The button acts on the card's own image, which Widgets::Style has to have put there first.
    button.SetTargetGraphic(card.GetComponent<Engine::Image>());
    // Places a glyph at one edge of the card. The same point serves as anchor and pivot, so x
    // counts from that edge: positive moves in from the left, negative in from the right.
    const auto side = [&](const char* part, const char* glyph, float x, Engine::Vector2 anchor) {
        SceneObject& o = RectTransform::CreateObject(part, &card);
        auto& rect = *RectTransform::Of(o);
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(anchor);
        rect.SetSizeDelta({Theme::Space(8), Theme::Space(8)});
        rect.SetAnchoredPosition({x, 0});
        Widgets::Label(o, glyph, {Theme::IconFamily, Theme::IconSize, Theme::Burgundy});
    };
    side("Icon", icon, Theme::Space(3), {0, 0.5f});
    side("Chevron", "chevron_right", -Theme::Space(2), {1, 0.5f});
    SceneObject& text = RectTransform::CreateObject("Label", &card);
    auto& rect = *RectTransform::Of(text);
    rect.Stretch();
    // Keeps the text clear of both glyphs. The width loses 26 spaces, 13 a side, and the shift by
    // 1 makes that 14 on the left and 12 on the right. The icon ends at 3 + 8 = 11 and the chevron
    // at 2 + 8 = 10, so 3 and 2 spaces stay free.
    rect.SetSizeDelta({-Theme::Space(26), 0});
    rect.SetAnchoredPosition({Theme::Space(1), 0});
    Widgets::Label(text, label,
                   {Theme::TextFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::MiddleLeft,
                    Theme::Lines::One});
    return button;
}

// Lays the menu out from a table, one card for each row, in the table's order, with the version
// line below.
void BuildAccount(Engine::Scene& scene) {
    auto& screen = Page<Gui::Screen::MainScene::AccountScreen>(scene, AccountPage);
    auto& scroll = Columns::Column(Container(screen), PageTop, Theme::Space(1));
    // Index 1 leaves one child of the container before the scroll area and puts the others after
    // it.
    scroll.GetSceneObject().SetSiblingIndex(1);
    SceneObject& column = scroll.GetContent()->GetSceneObject();
    using Screen = Gui::Screen::MainScene::AccountScreen;
    // One menu row. The action is a const method of AccountScreen without arguments; a method of
    // another shape does not fit the table.
    struct Entry {
        const char* name;
        const char* icon;
        const char* label;
        void (Screen::*action)() const;
    };
    const Entry entries[] = {
        {"Favorites", "favorite", "Mes favoris", &Screen::OnFavoritesButtonClick},
        {"Cart", "shopping_cart", "Mon panier", &Screen::OnCartButtonClick},
        {"History", "history", "Mes vins scannés", &Screen::OnHistoryButtonClick},
        {"Export", "cloud_upload", "Sauvegarder mes favoris", &Screen::OnExportFavoritesButtonClick},
        {"Import", "cloud_download", "Retrouver des favoris", &Screen::OnImportFavoritesButtonClick},
        {"Advices", "lightbulb", "Conseils de sommelier", &Screen::OpenWineAdviceScreen},
        {"RateApp", "star_rate", "Noter l’application", &Screen::OnRateAppButtonClick},
        {"About", "info", "À propos", &Screen::OnAboutButtonClick},
    };
    // The method pointer is copied into the callback, because the table is a local and is gone
    // when a card is tapped. The screen is captured by reference and is also passed to Add as the
    // listener's owner.
    for (const Entry& entry : entries)
        MenuLine(column, entry.name, entry.icon, entry.label)
            .OnClick()
            .Add(screen, [&screen, action = entry.action] { (screen.*action)(); });
    SceneObject& version = Columns::Fixed(column, "Version", Theme::Space(8));
    // Created empty: the screen receives the pointer and has the text to fill in.
    screen.versionText = &Widgets::Label(version, "", {Theme::TextFamily, Theme::CaptionSize, Theme::Muted});
}

// The list and the message for an empty history are both built in the same container and handed to
// the screen. This function does not choose between them, so that choice stays with the code that
// knows the history.
void BuildHistory(Engine::Scene& scene) {
    auto& screen = Page<Gui::Screen::MainScene::HistoryScreen>(scene, HistoryPage);
    SceneObject& container = Container(screen);
    screen.wineGuiList = &WineListPage::List(container, PageTop);
    // Starts six spaces below the top of the list, at 38 + 6 = 44 spaces.
    screen.emptyHistoryContainer = &WineListPage::Empty(
        container, PageTop + Theme::Space(6), "history", "Aucun vin scanné pour l’instant",
        "Scannez l’étiquette ou le code-barres d’une bouteille : elle viendra se ranger ici.");
}

// Two cards in a scrolling column: the app with its version, then the free software and fonts it
// uses. The fixed texts are written here, while the version and the licence list are left empty
// and reached through the screen.
void BuildAbout(Engine::Scene& scene) {
    auto& screen = Page<Gui::Screen::MainScene::AboutScreen>(scene, AboutPage);
    auto& scroll = Columns::Column(Container(screen), PageTop, Theme::Space(3));
    scroll.GetSceneObject().SetSiblingIndex(1);
    SceneObject& column = scroll.GetContent()->GetSceneObject();
    SceneObject& card = Columns::Card(column, "App", Theme::Card, Theme::Space(5));
    Columns::Paragraph(
        card, "Name", "ZEV21",
        {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy, Engine::Alignment::UpperLeft});
    screen.versionText = &Columns::Paragraph(
        card, "Version", "",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Engine::Alignment::UpperLeft});
    Columns::Paragraph(
        card, "Fair",
        "Le compagnon du catalogue de la foire aux vins : scannez les pages et les bouteilles, "
        "retrouvez chaque vin avec sa fiche, gardez vos favoris et préparez votre panier avant de "
        "passer en magasin.",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Engine::Alignment::UpperLeft});
    Columns::Paragraph(
        card, "Publisher",
        "Les prix, les stocks et les offres sont ceux de la foire en cours, dans la limite des stocks "
        "disponibles. L’abus d’alcool est dangereux pour la santé, à consommer avec modération.",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Engine::Alignment::UpperLeft});
    SceneObject& free = Columns::Card(column, "Licences", Theme::Card, Theme::Space(5));
    Columns::Paragraph(
        free, "Title", "Logiciels libres et polices",
        {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::UpperLeft});
    screen.licencesText = &Columns::Paragraph(
        free, "List", "",
        {Theme::TextFamily, Theme::SmallSize, Theme::Charcoal, Engine::Alignment::UpperLeft});
    // Only the path is set; the file is not read while the scene is built. It has to be shipped in
    // the assets folder under this name.
    screen.licencesFile = Static::AppFolders::Assets() / "licences.txt";
}

// One star: its outline, and the same star filled from the left over it.
Engine::Template Star() {
    // The builder runs on the root of a star, so the fill image it stores in RateStar belongs to
    // that same star and each one can be filled separately.
    return Engine::Template(
        "Star",
        [](SceneObject& root) {
            RectTransform::Of(root)->SetSizeDelta({Theme::Space(12), Theme::Space(12)});
            auto& outline = root.AddComponent<Engine::Image>();
            outline.SetSprite(StarSprites::Outline());
            outline.SetColor(Theme::Gold);
            SceneObject& fill = RectTransform::CreateObject("Fill", &root);
            // The fill covers the outline exactly, so a partly filled star keeps its full contour.
            RectTransform::Of(fill)->Stretch();
            auto& image = fill.AddComponent<Engine::Image>();
            image.SetSprite(StarSprites::Full());
            image.SetColor(Theme::Gold);
            image.SetType(Engine::Image::Type::Filled);
            image.SetFillMethod(Engine::Image::FillMethod::Horizontal);
            image.SetFillOrigin(Engine::Image::FillOrigin::Left);
            // Starts empty. The fill grows from the left edge, so 0.5 would colour the left half
            // of the star.
            image.SetFillAmount(0);
            root.AddComponent<Gui::Components::RateStar>().imageToFill = &image;
        },
        &NewRect);
}

// A dialog over the dimmed page, under its title: the stars, the value, the slider and the button that
// keeps the rating.
void BuildRating(Engine::Scene& scene) {
    auto& screen = Page<Gui::Screen::MainScene::RatingScreen>(scene, RatingPage);
    SceneObject& card = *screen.GetSceneObject().Find("Container");
    // The width is exact for the row: five stars of 12 spaces and four gaps of 3 make 60 + 12 =
    // 72. Changing the star count, size or spacing means changing this too.
    SceneObject& stars = Widgets::Box(card, "Stars", Theme::Space(24), Theme::Space(72), Theme::Space(12));
    auto& row = stars.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(3));
    row.SetChildAlignment(Engine::Alignment::MiddleCenter);
    // The row is inactive while the container is added and set up, so that nothing that waits for
    // activation runs before the template and the count are there.
    stars.SetActive(false);
    auto& container = stars.AddComponent<Rating::RateStarsContainer>();
    container.starTemplate = Star();
    container.starCount = 5;
    stars.SetActive(true);
    screen.rateStarsContainer = &container;
    screen.ratingText =
        &Widgets::Label(card, "Value", "0/5", {Theme::SemiboldFamily, Theme::TitleSize, Theme::Burgundy},
                        Theme::Space(38), Theme::Space(10));

    SceneObject& slider = Widgets::Box(card, "Slider", Theme::Space(50), 0, Theme::Space(8));
    // Replaces the size given by Box: the slider is 20 spaces narrower than the card, 10 on each
    // side.
    RectTransform::Of(slider)->SetSizeDelta({-2 * Theme::Space(10), Theme::Space(8)});
    SceneObject& track = RectTransform::CreateObject("Track", &slider);
    auto& trackRect = *RectTransform::Of(track);
    // Anchored along the middle of the slider, so the track follows its width and stays one space
    // thick. The corner radius is half of that, which rounds the ends.
    trackRect.SetAnchors({0, 0.5f}, {1, 0.5f});
    trackRect.SetSizeDelta({0, Theme::Space(1)});
    Widgets::Style(track, {Theme::Divider, Theme::Space(1) / 2, 0, {0, 0}, {0, 0, 0, 0}});
    SceneObject& handleArea = RectTransform::CreateObject("HandleArea", &slider);
    RectTransform::Of(handleArea)->Stretch();
    SceneObject& handle = RectTransform::CreateObject("Handle", &handleArea);
    RectTransform::Of(handle)->SetSizeDelta({Theme::Space(7), Theme::Space(7)});
    // A radius of half the handle's 7 spaces turns the square into a disc.
    Widgets::Style(handle, {Theme::Burgundy, Theme::Space(7) / 2, Theme::Space(1), {0, 2}, {0, 0, 0, 0.25f}});
    auto& control = slider.AddComponent<Engine::Slider>();
    control.SetHandleRect(RectTransform::Of(handle));
    // Whole steps from 0 to 10 over five stars give two steps to a star, so half stars can be
    // chosen: 7 corresponds to three and a half. The texts created with "0/5" agree with the
    // minimum.
    control.SetMinValue(0);
    control.SetMaxValue(10);
    control.SetWholeNumbers(true);
    screen.ratingSlider = &control;

    auto& submit = Widgets::Button(card, "Submit", "Valider ma note de 0/5", Theme::PrimaryButton,
                                   Theme::Cream, Theme::Space(62), Theme::Space(90));
    screen.submitRateButton = &submit;
    // Depends on Widgets::Button naming its text child "Label"; the child is used without a check.
    // The screen needs the text itself, since the button's wording contains the rating.
    screen.submitRateButtonText = submit.GetSceneObject().Find("Label")->GetComponent<Engine::Text>();
}

} // namespace

void AccountView::Build(Engine::Scene& scene) {
    BuildAccount(scene);
    BuildHistory(scene);
    BuildAbout(scene);
    BuildRating(scene);
}

// The list is made on the first call and shared from then on, so callers may keep the reference.
const std::vector<PageScreens::Page>& AccountView::Pages() {
    static const std::vector<PageScreens::Page> pages = {AccountPage, HistoryPage, AboutPage, RatingPage};
    return pages;
}

// Each manager gets an object of its own under the given parent, apart from the page objects that
// Build puts in the scene.
void AccountView::BuildManagers(SceneObject& managers) {
    SceneObject::Create("HistoryManager", &managers).AddComponent<History::HistoryManager>();
    SceneObject::Create("RatingManager", &managers).AddComponent<Rating::RatingManager>();
}

} // namespace AppScenes
