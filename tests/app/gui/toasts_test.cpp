/*
 * Checks the toast pop-ups through the app's own manager and screen template, moving the harness's
 * clock by hand. The fixture builds a scene and steps one frame, after which the tests make toasts
 * with Toast::Create and read the result from the widgets of the manager's single screen.
 * Callbacks add words to a shared list, so one comparison shows which ran and in which order.
 * Tests that need another configuration, a screen already in place or no manager at all set up a
 * harness of their own. The last test compares the card's laid-out rectangles at several screen
 * sizes.
 */
#include "app/gui/ToastSystem/Gui/Builders/ToastBuilder.h"
#include "app/gui/ToastSystem/Gui/Screens/ToastScreen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/ToastView.h"
#include "engine/core/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using ToastSystem::ToastManager;
using ToastSystem::Gui::Builders::ToastBuilder;
using ToastSystem::Models::Toast;
using ToastSystem::Models::ToastType;
using Strings = std::vector<std::string>;

// The app's toast manager and screen template, in a scene of their own.
struct ToastsTest : ::testing::Test {
    Testing::Harness harness;
    // Built from the harness, so it must stay declared after it: members are initialised in
    // declaration order.
    Testing::UiHarness ui{harness};
    // Set by Build and not owned here; the helpers below dereference it unchecked.
    ToastManager* manager = nullptr;
    Strings calls;

    void SetUp() override { Build(); }

    // configure runs while the scene is being built, so its changes are in place before the
    // manager's first frame.
    void Build(std::function<void(ToastManager&)> configure = nullptr) {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            manager = &AppScenes::ToastView::BuildManager(scene);
            if (configure) configure(*manager);
        });
        // The manager makes its screen during this frame; without it Screen() would dereference
        // null.
        harness.Step();
    }

    ToastSystem::Gui::Screens::ToastScreen& Screen() { return *manager->GetToastScreen(); }
    ToastBuilder& View() { return *Screen().builder.Get(); }
    std::string Message() { return View().messageText->GetText(); }
    bool Shown() { return Screen().IsDisplay(); }
    bool ActionShown() { return View().button->GetSceneObject().IsActiveSelf(); }
    bool CloseShown() { return View().closeButton->GetSceneObject().IsActiveSelf(); }
    // Captures the word by value and the fixture by pointer, so a callback may outlive this call
    // but not the fixture.
    std::function<void()> Record(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST_F(ToastsTest, TheManagerMakesItsScreenOnItsFirstFrameHiddenAboveTheScreens) {
    ASSERT_NE(manager->GetToastScreen(), nullptr);
    EXPECT_FALSE(Shown());
    // Over every page of the app, the gates and the loading screen included.
    const int order = Screen().GetCanvas()->GetSortingOrder();
    EXPECT_EQ(order, AppScenes::ToastView::CanvasOrder);
    for (const auto& page : AppScenes::PageScreens::Pages()) EXPECT_GT(order, page.sortingOrder) << page.key;
    EXPECT_EQ(manager->GetCurrentToast(), nullptr);
}

TEST_F(ToastsTest, EachTypeHasItsIconAndColour) {
    const ToastSystem::Data::ToastStyle& style = manager->mainStyle;
    // The expected values come from the manager's own style, so a restyle does not break the test;
    // it checks which entry each type picks.
    const struct {
        ToastType type;
        std::shared_ptr<Engine::Sprite> sprite;
        Engine::Color color;
    } cases[] = {
        {ToastType::Success, style.successSprite, style.successColor},
        {ToastType::Error, style.errorSprite, style.errorColor},
        {ToastType::Warning, style.warningSprite, style.warningColor},
        {ToastType::Info, style.infoSprite, style.infoColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Toast::Create("Message", c.type);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(View().icon->GetSprite(), c.sprite);
        // Two null sprites would pass the comparison above.
        EXPECT_NE(c.sprite, nullptr);
        EXPECT_EQ(View().backgroundImage->GetColor(), c.color);
    }
}

TEST_F(ToastsTest, ATypeOutsideTheFourIsLoggedAndTheToastStillShowsItsMessage) {
    Toast::Create("Bizarre", static_cast<ToastType>(9));
    EXPECT_TRUE(harness.Log().Contains("toastType 9 is out of range", Engine::LogLevel::Error));
    EXPECT_EQ(Message(), "Bizarre");
}

TEST_F(ToastsTest, TheTimerHidesTheToastWithoutItsCloseActionAndTheCloseButtonRunsIt) {
    auto timed = Toast::Create("Retiré des favoris", "Annuler", Record("undo"), Record("closed"), 1.5f,
                               ToastType::Success);
    // 1.4 s is short of the 1.5 s duration and 1.4 + 0.12 = 1.52 s is just past it.
    harness.Advance(1.4);
    EXPECT_TRUE(Shown());
    harness.Advance(0.12);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(manager->GetCurrentToast(), nullptr);
    EXPECT_TRUE(calls.empty()) << "the end of the time is not a close";

    // The same toast again, closed by its button this time: "closed" is recorded, "undo" is not.
    Toast::Create("Retiré des favoris", "Annuler", Record("undo"), Record("closed"), 1.5f,
                  ToastType::Success);
    View().closeButton->Click();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls, (Strings{"closed"}));
}

TEST_F(ToastsTest, TheDefaultDurationApplies) {
    Toast::Create("Court", ToastType::Info);
    // Without a duration of its own the toast gets 0.5 s: shown at 0.45 s, gone at 0.45 + 0.07 =
    // 0.52 s.
    harness.Advance(0.45);
    EXPECT_TRUE(Shown());
    harness.Advance(0.07);
    EXPECT_FALSE(Shown());
}

TEST_F(ToastsTest, TwoToastsInOneFrameShowTheSecondAndCloseTheFirst) {
    Toast::Create("Premier", "Annuler", Record("undo first"), Record("first closed"), 3, ToastType::Success);
    auto second = Toast::Create("Second", 2, ToastType::Error);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), "Second");
    EXPECT_FALSE(ActionShown()) << "the first toast's button went with it";
    EXPECT_EQ(manager->GetCurrentToast(), second);
    EXPECT_EQ(calls, (Strings{"first closed"}));
    // 2.1 s is past the second toast's 2 s but short of the first one's 3 s, so a timer left from
    // the first would fail here.
    harness.Advance(2.1);
    EXPECT_FALSE(Shown()) << "a single timer, the second toast's";
}

TEST_F(ToastsTest, TheActionButtonShowsOnlyWithATextAndRunsTheCallersActionThenCloses) {
    Toast::Create("Sans bouton", 3, ToastType::Success);
    EXPECT_FALSE(ActionShown());
    // An action with an empty text gets no button either: the text decides, not the callback.
    Toast::Create("Sans bouton", "", Record("never"), 3, ToastType::Success);
    EXPECT_FALSE(ActionShown());

    Toast::Create("Ajouté aux favoris", "Annuler", Record("undo"), Record("closed"), 3, ToastType::Success);
    ASSERT_TRUE(ActionShown());
    EXPECT_EQ(View().buttonText->GetText(), "Annuler");
    calls.clear();
    // Goes through the UI harness, which reports whether the click reached the button, unlike the
    // direct Click() used elsewhere.
    ASSERT_TRUE(ui.Click(View().button->GetSceneObject())) << "the button is on top of every screen";
    EXPECT_EQ(calls, (Strings{"undo", "closed"}));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(manager->GetCurrentToast(), nullptr);
}

TEST_F(ToastsTest, AToastShownAgainSlidesInAgainAndItsDurationStartsOver) {
    auto toast = Toast::Create("Encore", "", nullptr, Record("closed"), 1, ToastType::Warning);
    Engine::RectTransform& view = *Engine::RectTransform::Of(View().GetSceneObject());
    const float height = view.GetSize().y;
    const float rest = manager->toastConfig.offsetBottom;
    // The slide starts at minus one and a half heights, so y = -150 for a card 100 high, and 0.3 s
    // later it has ended at offsetBottom.
    EXPECT_FLOAT_EQ(view.GetAnchoredPosition().y, -1.5f * height);
    harness.Advance(0.3);
    EXPECT_FLOAT_EQ(view.GetAnchoredPosition().y, rest);

    // 0.3 + 0.6 = 0.9 s of the 1 s are spent when the toast is shown again. A timer that did not
    // start over would run out 0.1 s later, within the next advance.
    harness.Advance(0.6);
    toast->Display();
    EXPECT_EQ(calls, (Strings{"closed"})) << "showing it again closes it first";
    EXPECT_FLOAT_EQ(view.GetAnchoredPosition().y, -1.5f * height);
    harness.Advance(0.9);
    EXPECT_TRUE(Shown()) << "a full second from the second display";
    harness.Advance(0.12);
    EXPECT_FALSE(Shown());
}

TEST_F(ToastsTest, TheCloseButtonFollowsTheToastsSetting) {
    auto toast = Toast::Create("Avec croix", 3, ToastType::Info);
    EXPECT_TRUE(CloseShown());
    // The button is checked after a second Display(), so the test does not say whether a toast
    // already on screen follows the change at once.
    toast->SetDisplayCloseButton(false);
    toast->Display();
    EXPECT_FALSE(CloseShown());
}

TEST(ToastsWithoutCloseButtons, TheConfigurationsDefaultIsEveryToastsStart) {
    Testing::Harness harness;
    harness.BuildScene("Main", [](Engine::Scene& scene) {
        AppScenes::ToastView::BuildManager(scene).toastConfig.defaultDisplayCloseButton = false;
    });
    harness.Step();
    auto toast = Toast::Create("Sans croix", 3, ToastType::Info);
    EXPECT_FALSE(toast->displayCloseButton);
    EXPECT_FALSE(
        ToastManager::Instance()->GetToastScreen()->builder->closeButton->GetSceneObject().IsActiveSelf());
}

TEST_F(ToastsTest, AnOldToastClosedLaterLeavesTheCurrentOneOnScreen) {
    auto old = Toast::Create("Ancien", "", nullptr, Record("old closed"), 3, ToastType::Info);
    Toast::Create("Actuel", 3, ToastType::Info);
    // This toast has already given way to the next one; closing it through the handle kept here
    // must not hide its successor.
    old->Close();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Message(), "Actuel");
}

TEST(ToastScreenMissing, ATemplateWithoutAToastScreenIsDestroyedAndLaterToastsOnlyLog) {
    Testing::Harness harness;
    Engine::Scene& main = harness.BuildScene("Main", [](Engine::Scene& scene) {
        // This template adds no component, so the manager finds no ToastScreen on the object it
        // makes.
        AppScenes::ToastView::BuildManager(scene).toastConfig.defaultToastScreen =
            Engine::Template("Empty", [](Engine::SceneObject&) {});
    });
    harness.Step(2);
    EXPECT_TRUE(harness.Log().Contains(
        "You are trying to instantiate a object without ToastScreen Component. Destroying object",
        Engine::LogLevel::Error));
    for (std::size_t i = 0; i < main.GetRootCount(); ++i) EXPECT_NE(main.GetRoot(i).GetName(), "Empty");
    // Emptied so that the search below finds only what the later toast logs.
    harness.Log().Clear();
    Toast::Create("Perdu", ToastType::Error);
    harness.Step();
    EXPECT_TRUE(harness.Log().Contains("no toast screen to show \"Perdu\"", Engine::LogLevel::Error));
}

TEST(ToastScreenInTheScene, IsAdoptedAndItsCloseButtonWired) {
    Testing::Harness harness;
    harness.BuildScene("Main", [](Engine::Scene& scene) {
        // Made before the manager, which then finds a screen on its first frame; a second one
        // would bring the count below to 2.
        Engine::Instantiate(AppScenes::ToastView::ScreenTemplate(), scene);
        AppScenes::ToastView::BuildManager(scene);
    });
    harness.Step();
    ASSERT_EQ(Engine::FindObjectsOfType<ToastSystem::Gui::Screens::ToastScreen>().size(), 1u) << "none made";
    bool closed = false;
    Toast::Create(
        "Trouvé", "", nullptr, [&] { closed = true; }, 3, ToastType::Success);
    ToastManager::Instance()->GetToastScreen()->builder->closeButton->Click();
    EXPECT_TRUE(closed);
}

TEST(ToastWithoutManager, IsLoggedAndNotShown) {
    Testing::Harness harness;
    harness.EmptyScene();
    auto toast = Toast::Create("Seul", ToastType::Info);
    // Create still returns a usable object, with 0.5 s as its duration, though nothing can show
    // it.
    EXPECT_FLOAT_EQ(toast->duration, 0.5f) << "the configuration's default";
    EXPECT_TRUE(harness.Log().Contains("there is no ToastManager", Engine::LogLevel::Error));
}

} // namespace

namespace {

// Allows half a unit of rounding on each side: against an outer edge at x = 0, an inner edge at
// -0.4 passes and one at -0.6 does not.
bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// At every phone size: a message of three lines fits inside the card, which grows to it; without an
// action the message reaches the close button.
TEST_F(ToastsTest, TheCardGrowsToAThreeLineMessageAtEveryWidth) {
    const std::string longMessage =
        "Impossible d’ajouter ce vin à votre panier pour le moment : vérifiez votre "
        "connexion à Internet puis réessayez dans quelques instants.";
    const Engine::Vector2 sizes[] = {{360, 780}, {450, 800}, {540, 1200}, {1080, 1920}};
    for (const Engine::Vector2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        harness.GetRuntime().Service<Engine::UiSystem>().SetScreenSize(size);
        for (const bool action : {false, true}) {
            SCOPED_TRACE(action ? "with an action" : "without an action");
            // The first toast gives the height to compare with. That height is used only in the
            // case without an action, where its message is short.
            if (action)
                Toast::Create(longMessage, "Réessayer", Record("retry"), 3, ToastType::Error);
            else
                Toast::Create("Court", 3, ToastType::Error);
            harness.Step(2);
            // The next toast reuses this card, so its rectangle is copied before it grows.
            const Engine::Rect shortCard = Engine::RectTransform::Of(View().GetSceneObject())->GetWorldRect();
            Toast::Create(longMessage, action ? "Réessayer" : "", Record("retry"), 3, ToastType::Error);
            harness.Step(2);
            const auto& card = *Engine::RectTransform::Of(View().GetSceneObject());
            const Engine::Text& text = *View().messageText.Get();
            const Engine::Rect box = text.GetRectTransform().GetWorldRect();
            const Engine::Rect cardRect = card.GetWorldRect();
            EXPECT_TRUE(Inside(box, cardRect)) << "the message stays in the card";
            EXPECT_LE(cardRect.x + cardRect.width, size.x + 0.5f) << "the card stays on the screen";
            const float width = text.GetRectTransform().GetSize().x;
            const float needed = Engine::TextMeasurer::Current().Measure(text, width).y;
            // Width 0 stands for no wrapping here, which makes this the height of a single line.
            const float line = Engine::TextMeasurer::Current().Measure(text, 0).y;
            // 1.5 lies between one line and two, so a message that did not wrap stops the test
            // before the comparisons that need a long one.
            ASSERT_GE(needed, 1.5f * line) << "the message takes more than one line";
            EXPECT_LE(std::min(needed, 3 * line), text.GetRectTransform().GetSize().y + 0.5f)
                << "the card shows up to three lines of the message";
            if (!action) {
                EXPECT_GT(cardRect.height, shortCard.height) << "the card grows to its message";
                const Engine::Rect close =
                    Engine::RectTransform::Of(View().closeButton->GetSceneObject())->GetWorldRect();
                // The message may end at most a tenth of the card short of the close button: on a
                // card 300 wide with the button at x = 260, it must reach past 230.
                EXPECT_GT(box.x + box.width, close.x - 0.1f * cardRect.width)
                    << "without an action the message uses the whole card";
            } else {
                const Engine::Rect button =
                    Engine::RectTransform::Of(View().button->GetSceneObject())->GetWorldRect();
                EXPECT_LE(box.x + box.width, button.x + 0.5f) << "the message stops before the action";
            }
        }
    }
}

} // namespace
