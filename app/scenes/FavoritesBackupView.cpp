/*
 * Fills the two favourites backup pages, one showing a code to copy and one taking it. Each
 * function lays its widgets in the container, adds the screen component to the root and hands it
 * pointers to the widgets it works with; no click is wired here. Tops are counted from Body,
 * except the shared Close button's.
 */
#include "app/scenes/FavoritesBackupView.h"

#include "app/lists/Favorites/FavoritesExportScreen.h"
#include "app/lists/Favorites/FavoritesImportScreen.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::SceneObject;

constexpr float Body = Theme::Space(34);
constexpr float ButtonWidth = Theme::Space(70);
constexpr float CloseTop = Theme::Space(150);

// Both pages end well above step 150: the code card at 34 + 26 + 40 = 100, while the Submit button
// starts at 84. Content added to either page must keep clear of it.
Engine::Button& Close(SceneObject& container) {
    return Widgets::Button(container, "Close", "Fermer", Theme::SecondaryButton, Theme::Burgundy, CloseTop,
                           ButtonWidth);
}

} // namespace

void FavoritesBackupView::Export(SceneObject& root, SceneObject& container) {
    Widgets::Label(container, "Intro",
                   "Sauvegardez vos favoris : saisissez ce code sur un autre téléphone pour les y retrouver.",
                   {Theme::TextFamily, Theme::BodySize, Theme::Charcoal}, Body, Theme::Space(20));
    auto& screen = root.AddComponent<Gui::Screen::MainScene::FavoritesExportScreen>();
    screen.key = "FavoritesExport";
    screen.generateCodeButton =
        &Widgets::Button(container, "Generate", "Obtenir mon code", Theme::PrimaryButton, Theme::Cream,
                         Body + Theme::Space(28), ButtonWidth);

    // Starts at Body + 26, over the Generate button at Body + 28: the code takes the button's
    // place, so the screen is given both, the card as exportCodeContainer.
    SceneObject& card = Widgets::Box(container, "CodeCard", Body + Theme::Space(26), 0, Theme::Space(40));
    Widgets::Style(card, Theme::Card);
    Widgets::Label(card, "Caption", "Votre code", {Theme::TextFamily, Theme::CaptionSize, Theme::Muted},
                   Theme::Space(4), Theme::Space(8));
    // Left empty for the screen to write the code in; the hint below begins at 29, right after
    // this label's 14 + 14.
    screen.exportCodeText =
        &Widgets::Label(card, "Code", "", {Theme::SemiboldFamily, Theme::TitleSize, Theme::Burgundy},
                        Theme::Space(14), Theme::Space(14));
    Widgets::Label(card, "Hint", "Il change dès que vos favoris changent.",
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Muted}, Theme::Space(29), Theme::Space(8));
    screen.exportCodeContainer = &card;
    screen.rectTransformToRefresh = Engine::RectTransform::Of(container);
    screen.closeButton = &Close(container);
}

void FavoritesBackupView::Import(SceneObject& root, SceneObject& container) {
    Widgets::Label(container, "Intro", "Saisissez le code de sauvegarde obtenu sur l’autre téléphone.",
                   {Theme::TextFamily, Theme::BodySize, Theme::Charcoal}, Body, Theme::Space(20));
    auto& screen = root.AddComponent<Gui::Screen::MainScene::FavoritesImportScreen>();
    screen.key = "FavoritesImport";
    auto& input = Widgets::Input(container, "Code", "Code de sauvegarde", 0, Body + Theme::Space(28),
                                 Theme::Space(90), 0);
    // Takes letters as well as digits, whatever type Widgets::Input gave the field; the date
    // fields of GatePages are made by the same helper.
    input.SetContentType(Engine::InputField::ContentType::Standard);
    screen.codeInputField = &input;
    screen.submitCodeButton = &Widgets::Button(container, "Submit", "Importer", Theme::PrimaryButton,
                                               Theme::Cream, Body + Theme::Space(50), ButtonWidth);
    screen.rectTransformToRefresh = Engine::RectTransform::Of(container);
    screen.closeButton = &Close(container);
}

} // namespace AppScenes
