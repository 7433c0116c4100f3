/*
 * Fills the terms, date of birth and introduction pages. Fill picks the page by its key; the
 * page's function then lays widgets in the container, adds a screen component to the root and
 * hands it what it works with. Checking the date or the accepted terms is left to those
 * components. The strings compared in Fill are the ones set as each screen's key, so a change to
 * one needs the other.
 */
#include "app/scenes/GatePages.h"

#include "app/core/Managers/MainManager.h"
#include "app/gui/Components/InputFieldAutoNavigation.h"
#include "app/gui/Screen/MainScene/CGUScreen.h"
#include "app/gui/Screen/MainScene/NeutralAgeScreen.h"
#include "app/gui/Screen/MainScene/OnBoardingScreen.h"
#include "app/scenes/TermsText.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace AppScenes {

namespace {

using Engine::SceneObject;

constexpr float Body = Theme::Space(40);
constexpr float TermsHeight = Theme::Space(125);
// White at 35 % opacity, for a Submit button that can't be used yet.
const Engine::Color Disabled{1, 1, 1, 0.35f};

// The terms in a scrolling card: the text is as tall as it needs and slides under a clipped window.
void TermsView(SceneObject& container) {
    SceneObject& view = Widgets::Box(container, "TermsView", Body, 0, TermsHeight);
    Widgets::Style(view, {Theme::BurgundyDark, Theme::Space(2), 0, {0, 0}, Engine::Color::Clear()});
    view.AddComponent<Engine::Mask>();
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    SceneObject& content = Engine::RectTransform::CreateObject("Content", &view);
    auto& rect = *Engine::RectTransform::Of(content);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // Opens at the window's own height; the fitter then replaces it with the text's height plus
    // the padding, and what exceeds the window is reached by scrolling.
    rect.SetSizeDelta({0, TermsHeight});
    auto& layout = content.AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetPadding({Theme::Space(4), Theme::Space(4), Theme::Space(3), Theme::Space(20)});
    layout.SetControlChildSize(Engine::Axis::Horizontal, true);
    layout.SetControlChildSize(Engine::Axis::Vertical, true);
    layout.SetForceExpandChild(Engine::Axis::Horizontal, true);
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Engine::Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    SceneObject& text = Engine::RectTransform::CreateObject("Text", &content);
    // Every line is drawn, even when the layout's estimate of the text's height falls a little short;
    // the bottom padding leaves room for them.
    Widgets::Label(text, TermsText(),
                   {Theme::TextFamily, Theme::CaptionSize, Theme::Cream, Engine::Alignment::UpperLeft})
        .SetVerticalOverflow(Engine::Text::Overflow::Overflow);
    scroll.SetContent(&rect);
}

// The toggle and the button are placed from the window's end, 40 + 125 = 165, so they start at 169
// and 189, and a change to TermsHeight moves both.
void Terms(SceneObject& root, SceneObject& container) {
    TermsView(container);
    auto& screen = root.AddComponent<Gui::Screen::MainScene::CGUScreen>();
    screen.key = "CGUScreen";
    screen.cguToggle = &Widgets::Toggle(container, "Accept", "J’accepte les conditions d’utilisation",
                                        Body + TermsHeight + Theme::Space(4));
    screen.submitButton =
        &Widgets::Button(container, "Submit", "Valider", Theme::PrimaryButton, Theme::Charcoal,
                         Body + TermsHeight + Theme::Space(24), Theme::Space(60));
    screen.enabledColor = Theme::Gold;
    screen.disabledColor = Disabled;
}

void Age(SceneObject& root, SceneObject& container) {
    Widgets::Label(container, "Question", "Quelle est votre date de naissance ?",
                   {Theme::TextFamily, Theme::BodySize, Theme::Cream}, Body, Theme::Space(12));
    auto& screen = root.AddComponent<Gui::Screen::MainScene::NeutralAgeScreen>();
    screen.key = "Neutral Age Screen";
    // Day, month and year side by side, the row centred: 20 + 20 + 34 grid steps with 4 between them.
    const float fields = Body + Theme::Space(16);
    const float day = Theme::Space(20), year = Theme::Space(34), gap = Theme::Space(4);
    // In steps, the row is 20 + 20 + 34 + 8 = 82 wide, from -41 to 41. The offsets below are the
    // fields' centres: day -41 + 10 = -31, month -41 + 20 + 4 + 10 = -7, year 41 - 17 = 24.
    const float row = 2 * day + year + 2 * gap;
    screen.dayInputField = &Widgets::Input(container, "Day", "JJ", 2, fields, day, -row / 2 + day / 2);
    screen.monthInputField =
        &Widgets::Input(container, "Month", "MM", 2, fields, day, -row / 2 + day + gap + day / 2);
    screen.yearInputField = &Widgets::Input(container, "Year", "AAAA", 4, fields, year, row / 2 - year / 2);
    // A full day moves on to the month, a full month to the year.
    for (auto [from, to] : {std::pair{screen.dayInputField, screen.monthInputField},
                            std::pair{screen.monthInputField, screen.yearInputField}}) {
        // Sits on the field being left, so the year, last in the chain, gets none.
        auto& navigation = from->GetSceneObject().AddComponent<Gui::Components::InputFieldAutoNavigation>();
        navigation.currentInputField = from;
        navigation.nextInputField = to;
    }
    auto& error = Widgets::Label(container, "Error", "", {Theme::TextFamily, Theme::CaptionSize, Theme::Gold},
                                 fields + Theme::Space(20), Theme::Space(20));
    screen.errorMessage = &error;
    // Lies within the error label's band: that one runs from 20 to 40 steps below the fields' top,
    // the mark from 22 to 30, so the two are alternatives.
    SceneObject& valid =
        Widgets::Box(container, "Valid", fields + Theme::Space(22), Theme::Space(8), Theme::Space(8));
    Widgets::Style(valid, Theme::PrimaryButton);
    // Must follow Style: the image is used without a null test, and styling afterwards would put
    // the button's colour back.
    valid.GetComponent<Engine::Image>()->SetColor(Theme::InStock);
    screen.validImage = valid.GetComponent<Engine::Image>();
    screen.submitButton = &Widgets::Button(container, "Submit", "Entrer", Theme::PrimaryButton,
                                           Theme::Charcoal, fields + Theme::Space(44), Theme::Space(60));
    screen.enabledColor = Theme::Gold;
    screen.disabledColor = Disabled;
}

// The two buttons leave the page differently: Start goes through the screen's SetFirstTimeInApp,
// Later only asks the main manager to close the page.
void Onboarding(SceneObject& root, SceneObject& container) {
    Widgets::Label(
        container, "Intro",
        "Scannez les pages du catalogue pour voir les vins prendre vie, scannez une bouteille pour lire sa "
        "fiche, et gardez vos coups de cœur dans vos favoris.",
        {Theme::TextFamily, Theme::BodySize, Theme::Cream}, Body, Theme::Space(40));
    auto& screen = root.AddComponent<OnBoardingScreen>();
    screen.key = "OnBoarding";
    // The capture refers to the component itself, not to this function's local name, so it holds
    // after the function returns for as long as the component lives.
    Widgets::Button(container, "Start", "Commencer", Theme::GoldButton, Theme::Charcoal,
                    Body + Theme::Space(50), Theme::Space(60))
        .OnClick()
        .Add(screen, [&screen] { screen.SetFirstTimeInApp(); });
    Widgets::Button(container, "Later", "Plus tard", Theme::SecondaryButton, Theme::Burgundy,
                    Body + Theme::Space(70), Theme::Space(60))
        .OnClick()
        .Add(screen, [] {
            // Looked up at the press; with no main manager the button does nothing.
            if (auto* main = Managers::MainManager::Instance()) main->CloseOnBoardingScreen();
        });
}

} // namespace

// Keys match exactly, case and spaces included. With an unknown key nothing has been added to root
// or container, so the caller can still fill them in another way.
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
