#include "app/scenes/GatePages.h"

#include "app/core/Managers/MainManager.h"
#include "app/gui/Components/InputFieldAutoNavigation.h"
#include "app/gui/Screen/MainScene/CGUScreen.h"
#include "app/gui/Screen/MainScene/NeutralAgeScreen.h"
#include "app/gui/Screen/MainScene/OnBoardingScreen.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace AppScenes {

namespace {

using Engine::SceneObject;

constexpr float Body = Theme::Space(40);
const Engine::Color Disabled{1, 1, 1, 0.35f};

void Terms(SceneObject& root, SceneObject& container) {
    Widgets::Label(
        container, "Terms",
        "ZEV21 vous accompagne pendant la foire aux vins : catalogue augmenté, fiches des vins, favoris et "
        "panier. Vos listes restent sur votre téléphone ; seuls les favoris que vous sauvegardez sont "
        "envoyés au serveur.",
        {Theme::TextFamily, Theme::CaptionSize, Theme::Cream}, Body, Theme::Space(40));
    auto& screen = root.AddComponent<Gui::Screen::MainScene::CGUScreen>();
    screen.key = "CGUScreen";
    screen.cguToggle = &Widgets::Toggle(container, "Accept", "J'accepte les conditions d'utilisation",
                                        Body + Theme::Space(48));
    screen.submitButton = &Widgets::Button(container, "Submit", "Valider", Theme::PrimaryButton, Theme::Cream,
                                           Body + Theme::Space(70), Theme::Space(60));
    screen.enabledColor = Theme::Gold;
    screen.disabledColor = Disabled;
}

void Age(SceneObject& root, SceneObject& container) {
    Widgets::Label(container, "Question", "Quelle est votre date de naissance ?",
                   {Theme::TextFamily, Theme::BodySize, Theme::Cream}, Body, Theme::Space(12));
    auto& screen = root.AddComponent<Gui::Screen::MainScene::NeutralAgeScreen>();
    screen.key = "Neutral Age Screen";
    const float fields = Body + Theme::Space(16);
    screen.dayInputField =
        &Widgets::Input(container, "Day", "JJ", 2, fields, Theme::Space(20), -Theme::Space(36));
    screen.monthInputField =
        &Widgets::Input(container, "Month", "MM", 2, fields, Theme::Space(20), -Theme::Space(12));
    screen.yearInputField =
        &Widgets::Input(container, "Year", "AAAA", 4, fields, Theme::Space(34), Theme::Space(19));
    // A full day moves on to the month, a full month to the year.
    for (auto [from, to] : {std::pair{screen.dayInputField, screen.monthInputField},
                            std::pair{screen.monthInputField, screen.yearInputField}}) {
        auto& navigation = from->GetSceneObject().AddComponent<Gui::Components::InputFieldAutoNavigation>();
        navigation.currentInputField = from;
        navigation.nextInputField = to;
    }
    auto& error = Widgets::Label(container, "Error", "", {Theme::TextFamily, Theme::CaptionSize, Theme::Gold},
                                 fields + Theme::Space(20), Theme::Space(20));
    screen.errorMessage = &error;
    SceneObject& valid =
        Widgets::Box(container, "Valid", fields + Theme::Space(22), Theme::Space(8), Theme::Space(8));
    Widgets::Style(valid, Theme::PrimaryButton);
    valid.GetComponent<Engine::Image>()->SetColor(Theme::InStock);
    screen.validImage = valid.GetComponent<Engine::Image>();
    screen.submitButton = &Widgets::Button(container, "Submit", "Entrer", Theme::PrimaryButton, Theme::Cream,
                                           fields + Theme::Space(44), Theme::Space(60));
    screen.enabledColor = Theme::Gold;
    screen.disabledColor = Disabled;
}

void Onboarding(SceneObject& root, SceneObject& container) {
    Widgets::Label(
        container, "Intro",
        "Scannez les pages du catalogue pour voir les vins prendre vie, scannez une bouteille pour lire sa "
        "fiche, et gardez vos coups de cœur dans vos favoris.",
        {Theme::TextFamily, Theme::BodySize, Theme::Cream}, Body, Theme::Space(40));
    auto& screen = root.AddComponent<OnBoardingScreen>();
    screen.key = "OnBoarding";
    Widgets::Button(container, "Start", "Commencer", Theme::PrimaryButton, Theme::Cream,
                    Body + Theme::Space(50), Theme::Space(60))
        .OnClick()
        .Add(screen, [&screen] { screen.SetFirstTimeInApp(); });
    Widgets::Button(container, "Later", "Plus tard", Theme::SecondaryButton, Theme::Burgundy,
                    Body + Theme::Space(70), Theme::Space(60))
        .OnClick()
        .Add(screen, [] {
            if (auto* main = Managers::MainManager::Instance()) main->CloseOnBoardingScreen();
        });
}

} // namespace

bool GatePages::Fill(const std::string& key, SceneObject& root, SceneObject& container) {
    if (key == "CGUScreen")
        Terms(root, container);
    else if (key == "Neutral Age Screen")
        Age(root, container);
    else if (key == "OnBoarding")
        Onboarding(root, container);
    else
        return false;
    return true;
}

} // namespace AppScenes
