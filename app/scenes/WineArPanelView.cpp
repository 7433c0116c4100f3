/*
 * Builds the wine card on the AR canvas and connects it to the ArManager. Build places a full-size
 * panel with the card inside, and Line, SpecRow and Meals fill the card with empty texts and the
 * meal icons. The pointers to those parts go to a WineArPanelBuilder on the panel. The manager
 * receives the panel and a callback that passes a wine on to the builder's Setup. The vertical
 * layout is a chain of constants, each computed from the one above it.
 */
#include "app/scenes/WineArPanelView.h"

#include "app/api/Pictos/MealPicto.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/ar/Managers/ArManager.h"
#include "app/arcontent/Panels/WineArPanelBuilder.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::Alignment;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

constexpr float Pad = Theme::Space(4);
constexpr float CardWidth = Theme::ReferenceWidth - 2 * Widgets::Margin;
// Top to bottom: the name on two lines, the producer on one, the three spec rows beside the picture, the
// meals, the button.
constexpr float TitleHeight = Theme::Space(16);
// Each top is the previous one plus its height and a gap, so changing one height moves everything
// below and resizes the card. The description starts at Space(20) plus one Grid, the spec rows at
// Space(28) plus one Grid.
constexpr float DescriptionTop = Pad + TitleHeight + Theme::Grid;
constexpr float DescriptionHeight = Theme::Space(6);
constexpr float RowHeight = Theme::Space(6);
constexpr float RowsTop = DescriptionTop + DescriptionHeight + Theme::Space(2);
// The 3 is the number of spec rows created in Build; adding a row means changing both.
constexpr float MealsTop = RowsTop + 3 * (RowHeight + Theme::Grid) + Theme::Space(2);
constexpr float PictoSide = Theme::Space(9);
constexpr float ButtonTop = MealsTop + PictoSide + Theme::Space(4);
constexpr float CardHeight = ButtonTop + Widgets::ButtonHeight + Pad;
// The scan modes' switches hide while the panel shows: it sits just above the tab bar.
constexpr float CardBottom = Theme::BottomBarHeight + Theme::Space(6);
constexpr Vector2 Picture{Theme::Space(22), Theme::Space(34)};
// The three pads are the one left of the text, the one between text and picture, and the one right
// of the picture.
constexpr float TextWidth = CardWidth - 3 * Pad - Picture.x;
// Shared by the slide and the fade, so both end together.
constexpr float EntrySeconds = 0.3f;

// A line of text at `top` below the card's top edge, left of the picture.
Engine::Text& Line(SceneObject& card, const char* name, float top, float height,
                   const Theme::TextStyle& style) {
    SceneObject& o = Widgets::Place(card, name, {0, 1}, {0, 1}, {Pad, -top}, {TextWidth, height});
    return Widgets::Label(o, "", style);
}

// A spec row: a gold dot, then its text; the row is what shows or hides.
Engine::Text* SpecRow(SceneObject& card, const char* name, float top, Engine::Color ink) {
    SceneObject& row = Widgets::Place(card, name, {0, 1}, {0, 1}, {Pad, -top}, {TextWidth, RowHeight});
    SceneObject& dot = Widgets::Place(row, "Dot", {0, 0.5f}, {0, 0.5f}, {0, 0}, {Theme::Grid, Theme::Grid});
    // A corner radius of half the side turns the square into a disc.
    Widgets::Style(dot, {Theme::Gold, Theme::Grid / 2, 0, {0, 0}, Engine::Color::Clear()});
    // The text starts Space(3) in and is narrowed by the same amount, so its right edge stays in
    // line with the row's.
    SceneObject& text = Widgets::Place(row, "Text", {0, 0.5f}, {0, 0.5f}, {Theme::Space(3), 0},
                                       {TextWidth - Theme::Space(3), RowHeight});
    // Returns the text rather than the row, which is its parent.
    return &Widgets::Label(
        text, "",
        {Theme::SemiboldFamily, Theme::CaptionSize, ink, Alignment::MiddleLeft, Theme::Lines::Ellipsis});
}

// The meals in one row, each its pictogram.
SceneObject& Meals(SceneObject& card, float top) {
    // The icons follow the order of these keys, and one is made for each key before any wine is
    // known.
    const auto& keys = Pictos::PictosManager::MealKeys();
    // Spans the card's full inner width, because it lies below the picture, which ends at
    // Space(38).
    SceneObject& row =
        Widgets::Place(card, "Meals", {0, 1}, {0, 1}, {Pad, -top}, {CardWidth - 2 * Pad, PictoSide});
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.SetSpacing(Theme::Space(1));
    for (const std::string& key : keys) {
        SceneObject& icon = RectTransform::CreateObject(key, &row);
        RectTransform::Of(icon)->SetSizeDelta({PictoSide, PictoSide});
        auto& image = icon.AddComponent<Engine::Image>();
        image.SetSprite(Pictos::PictosManager::LoadSprite(Static::AppFolders::Assets() / "pictos", key));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        // Keeps the key with the icon, so it can be told which meal it stands for.
        icon.AddComponent<Pictos::MealPicto>().key = key;
    }
    return row;
}

} // namespace

void WineArPanelView::Build(SceneObject& root, Managers::ArManager& ar) {
    SceneObject& panel = RectTransform::CreateObject("WineArPanel", &root);
    RectTransform::Of(panel)->Stretch();
    SceneObject& card =
        Widgets::Place(panel, "Card", {0.5f, 0}, {0.5f, 0}, {0, CardBottom}, {CardWidth, CardHeight});
    Widgets::Style(card, Theme::Card);
    // The fade below dereferences this component, so the card must have it before that tween is
    // made.
    card.AddComponent<Engine::CanvasGroup>();
    // The entry: up from a little lower, fading in.
    card.AddComponent<Engine::TweenAnimation>().SetRecipe([](SceneObject& o) {
        // Ends at the position Place gave the card and starts Space(10) lower, which is Space(4)
        // below the top of the tab bar. The recipe works on the object it is handed and captures
        // nothing.
        return Engine::UiTweens::AnchoredY(*RectTransform::Of(o), CardBottom, EntrySeconds)
            .StartingAt(CardBottom - Theme::Space(10))
            .WithEase(Engine::Ease::CubicOut);
    });
    card.AddComponent<Engine::TweenAnimation>().SetRecipe([](SceneObject& o) {
        return Engine::UiTweens::Alpha(*o.GetComponent<Engine::CanvasGroup>(), 1, EntrySeconds)
            .StartingAt(0.0f);
    });

    auto& builder = panel.AddComponent<Builders::WineArPanelBuilder>();
    builder.wineTitle =
        &Line(card, "Title", Pad, TitleHeight,
              {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Burgundy, Alignment::UpperLeft});
    builder.wineDescription = &Line(
        card, "Description", DescriptionTop, DescriptionHeight,
        {Theme::TextFamily, Theme::CaptionSize, Theme::Muted, Alignment::MiddleLeft, Theme::Lines::Ellipsis});
    // Listed from top to bottom, each one row height plus one Grid below the last; the rating
    // alone uses the gold ink.
    builder.specTexts = {SpecRow(card, "Vintage", RowsTop, Theme::Charcoal),
                         SpecRow(card, "Garde", RowsTop + RowHeight + Theme::Grid, Theme::Charcoal),
                         SpecRow(card, "Rating", RowsTop + 2 * (RowHeight + Theme::Grid), Theme::GoldInk)};

    // Anchor and pivot are both the card's top right corner, so the negative offsets move the
    // picture inwards.
    builder.topRightImage =
        &Widgets::Picture(Widgets::Place(card, "Picture", {1, 1}, {1, 1}, {-Pad, -Pad}, Picture));

    builder.mealPictosContainer = &Meals(card, MealsTop);
    // The explicit width leaves one Pad at each side; 0 would have made Box use the wider page
    // margins.
    builder.viewMoreButton = &Widgets::Button(card, "ViewMore", "Voir la fiche du vin", Theme::PrimaryButton,
                                              Theme::Cream, ButtonTop, CardWidth - 2 * Pad);

    ar.wineArPanel = &panel;
    // The manager keeps this callback and may outlast the panel, so it holds the builder weakly.
    // Once the builder is gone, a call does nothing.
    ar.setupWineArPanel = [panel = Engine::WeakRef<Builders::WineArPanelBuilder>(&builder)](
                              std::shared_ptr<API::Interfaces::IWineObject> wine) {
        if (panel) panel->Setup(std::move(wine));
    };
}

} // namespace AppScenes
