/*
 * Builds the tasting sheet and wires it to its screen: the static headings and words are written
 * here, while the texts, sliders and card containers are stored in the screen's pointers for it to
 * fill. Helpers make the repeated kinds of card and return their parts through reference
 * parameters, so the screen's fields are set as the cards are built. Cards stack in the order they
 * are created, so the order of calls in `Build` is the order on the page.
 */
#include "app/scenes/TastingView.h"

#include "app/api/Pictos/MealPicto.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Static/AppFolders.h"
#include "app/scenes/SheetBlocks.h"
#include "app/scenes/Widgets.h"
#include "app/screens/Tasting/TastingScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace AppScenes {

namespace {

using Engine::Alignment;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Text;
using Gui::Screen::MainScene::TastingScreen;

constexpr float PictoCell = Theme::Space(14);
constexpr Theme::TextStyle Body{Theme::TextFamily, Theme::CaptionSize, Theme::Charcoal, Alignment::UpperLeft};

// A card with a heading and a paragraph; the card is the text's block.
SceneObject& NoteCard(SceneObject& page, const char* name, const char* heading, Text*& text) {
    // `text` is a reference to the caller's pointer, so the screen's field is set before this
    // returns; the returned card lets the caller keep the whole block as well as its text.
    SceneObject& card = SheetBlocks::Card(page, name);
    SheetBlocks::Heading(card, heading);
    text = &SheetBlocks::Paragraph(card, "Text", Body);
    text->SetLineSpacing(1.15f);
    return card;
}

// The eleven meals, each a pictogram with its name, in the order of the record's keys.
void MealRow(SceneObject& card, TastingScreen& screen) {
    // Matched to the keys by position alone: a key inserted or moved in `MealKeys` needs the same
    // change here, or the pictograms get the wrong names.
    static const char* const names[] = {"Apéritif",    "Barbecue", "Viande rouge", "Fromage",
                                        "Volaille",    "Poisson",  "Crustacés",    "Dessert",
                                        "Charcuterie", "Gibier",   "Légumes"};
    const auto& keys = Pictos::PictosManager::MealKeys();
    // Rounds up to whole rows of six: 11 keys give (11 + 5) / 6 = 2 rows, and 12 still give 2.
    const int rows = static_cast<int>((keys.size() + 5) / 6);
    // The height is fixed from the row count, so it does not follow the grid's real wrapping. Two
    // rows get 2 * (112 + 56) = 336, enough for two cells of 152 and the gap of 16. Six columns
    // need 6 * 112 + 5 * 16 = 752 of width; a narrower card would wrap into more rows than the
    // height allows for.
    SceneObject& grid =
        SheetBlocks::Fixed(card, "Meals", static_cast<float>(rows) * (PictoCell + Theme::Space(7)));
    auto& layout = grid.AddComponent<Engine::GridLayoutGroup>();
    layout.SetCellSize({PictoCell, PictoCell + Theme::Space(5)});
    layout.SetSpacing({Theme::Space(2), Theme::Space(2)});
    screen.mealPictosContainer = &grid;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SceneObject& cell = RectTransform::CreateObject(keys[i], &grid);
        // The icon hangs from the top of the cell and the name stands on its bottom; their
        // heights, 112 and 40, add up to the cell's 152, so they meet without overlapping.
        SceneObject& icon =
            Widgets::Place(cell, "Icon", {0.5f, 1}, {0.5f, 1}, {0, 0}, {PictoCell, PictoCell});
        auto& image = icon.AddComponent<Engine::Image>();
        image.SetSprite(Pictos::PictosManager::LoadSprite(Static::AppFolders::Assets() / "pictos", keys[i]));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // Tags the icon with its meal's key, so that a pictogram can be told apart by key and not
        // by its place in the grid.
        icon.AddComponent<Pictos::MealPicto>().key = keys[i];
        // Wider than the cell by the grid's spacing, 128 against 112, so neighbouring names can
        // touch but not overlap.
        SceneObject& label = Widgets::Place(cell, "Name", {0.5f, 0}, {0.5f, 0}, {0, 0},
                                            {PictoCell + Theme::Space(2), Theme::Space(5)});
        // A key beyond the list of names gets an empty label instead of a read past the array's
        // end.
        Widgets::Label(label, i < std::size(names) ? names[i] : "",
                       {Theme::TextFamily, Theme::SmallSize * 0.8f, Theme::Muted, Alignment::MiddleCenter,
                        Theme::Lines::Ellipsis});
    }
}

// A gauge between two words.
void GaugeCard(SceneObject& page, const char* name, const char* heading, const char* low, const char* high,
               SceneObject*& container, Text*& text, Engine::Slider*& slider) {
    SceneObject& card = SheetBlocks::Card(page, name);
    container = &card;
    SheetBlocks::Heading(card, heading);
    text = &SheetBlocks::Paragraph(card, "Text", Body);
    // The paragraph starts empty; its text comes from the screen, unlike the heading and the two
    // end words.
    text->SetText("");
    slider = &SheetBlocks::Gauge(card, "Gauge");
    SceneObject& ends = SheetBlocks::Fixed(card, "Ends", Theme::Space(5));
    Widgets::Label(
        Widgets::Place(ends, "Low", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Theme::Space(40), Theme::Space(5)}), low,
        {Theme::TextFamily, Theme::SmallSize, Theme::Muted, Alignment::MiddleLeft});
    Widgets::Label(
        Widgets::Place(ends, "High", {1, 0.5f}, {1, 0.5f}, {0, 0}, {Theme::Space(40), Theme::Space(5)}), high,
        {Theme::TextFamily, Theme::SmallSize, Theme::Muted, Alignment::MiddleRight});
}

} // namespace

// The screen is added first because the frame's back button needs it to hide, and because the
// cards below write into its fields.
TastingScreen& TastingView::Build(SceneObject& root, SceneObject& container) {
    auto& screen = root.AddComponent<TastingScreen>();
    Engine::ScrollRect& scroll = SheetBlocks::Frame(container, screen, "Fiche de dégustation");
    SceneObject& page = scroll.GetContent()->GetSceneObject();
    screen.rectTransformToRefresh = scroll.GetContent();

    SceneObject& temperature = SheetBlocks::Card(page, "Temperature");
    SheetBlocks::Heading(temperature, "Température de service");
    screen.temperatureText = &SheetBlocks::Paragraph(
        temperature, "Text", {Theme::SemiboldFamily, Theme::BodySize, Theme::Burgundy, Alignment::UpperLeft});
    screen.dressContainer = &NoteCard(page, "Dress", "La robe", screen.dressText);
    screen.noseContainer = &NoteCard(page, "Nose", "Le nez", screen.noseText);
    screen.mouthContainer = &NoteCard(page, "Mouth", "La bouche", screen.mouthText);
    screen.pairingContainer = &NoteCard(page, "Pairing", "Les accords mets et vin", screen.pairingText);
    // Both this line and the next use pointers that the `NoteCard` call for the pairing card has
    // just set, so they must stay after it. The meals go into that same card, under this sentence.
    screen.pairingText->SetText("Ce vin accompagnera à merveille :");
    MealRow(*screen.pairingContainer, screen);
    GaugeCard(page, "Structure", "Structure", "Léger", "Charpenté", screen.structureContainer,
              screen.structureText, screen.structureSlider);
    GaugeCard(page, "Arome", "Expression aromatique", "Discrète", "Intense", screen.aromeContainer,
              screen.expressionText, screen.expressionSlider);
    return screen;
}

} // namespace AppScenes
