/*
 * Builds a miniature scene and checks how screens are shown and hidden, both through the manager's
 * string keys and by calling Display on a screen directly. Build has to run first in a test, since
 * it fills the fixture's pointers and creates the manager after the screens. From then on a shared
 * recorder collects "display:" and "hide:" strings in the order they are heard, while the harness
 * moves time forward by hand. Checks placed just before and just after a duration therefore pin
 * the timing of the ripple, the content fade and the delayed exit.
 */
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/gui/Screen/Base/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "tests/support/app/ScreenRecorder.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/ScreenObjects.h"

#include <gtest/gtest.h>

namespace {

using Gui::Screen::Base::AnimatedScreen;
using Gui::Screen::Base::InOutTransition;
using Gui::Screen::Base::Screen;
using Gui::Screen::Base::TransitionType;
using Managers::GuiManager;
using Strings = std::vector<std::string>;

// One step at 60 frames a second, added to waits that would otherwise stop exactly on the end of
// an animation: 0.2 + 0.2 + Frame is about 0.417 s, past the 0.4 s ripple.
constexpr double Frame = 1.0 / 60.0;

// The main scene in small: a registry, an animation manager with its circle, a plain screen "Plain" and
// an animated screen "Animated" whose ripple grows over its container.
struct ScreensTest : ::testing::Test {
    Testing::Harness harness;
    Testing::ScreenRecorder recorder;
    // These pointers stay null until Build sets them, and they point at components of the
    // harness's scene, which the fixture does not own.
    Screen* plain = nullptr;
    AnimatedScreen* animated = nullptr;
    Engine::CanvasGroup* content = nullptr;
    Engine::Image* ripple = nullptr;
    Engine::RectTransform* container = nullptr;

    // The extra callback can add or change objects while the scene is being built. It runs after
    // the standard objects exist and before the manager is created, so tests use it for whatever
    // the manager must find when it registers screens.
    void Build(std::function<void(Engine::Scene&)> extra = nullptr) {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            Engine::SceneObject& animations =
                scene.CreateObject("Animations", std::make_unique<Engine::RectTransform>());
            Engine::SceneObject& circle = Engine::RectTransform::CreateObject("Circle", &animations);
            // The circle is assigned after AddComponent has returned, so it is not set yet while
            // the component is being added.
            animations.AddComponent<Gui::Animations::AnimationManager>().circle =
                &circle.AddComponent<Engine::Image>();

            plain = &Testing::MakeScreen<Screen>(scene, "Plain");
            animated = &Testing::MakeScreen<AnimatedScreen>(scene, "Animated");
            Engine::SceneObject& box =
                Engine::RectTransform::CreateObject("Container", &animated->GetSceneObject());
            container = Engine::RectTransform::Of(box);
            container->SetAnchoredPosition({10, 20});
            content = &box.AddComponent<Engine::CanvasGroup>();
            ripple = &Engine::RectTransform::CreateObject("Ripple", &box).AddComponent<Engine::Image>();
            animated->containerCanvasGroup = content;
            animated->inOutTransition = InOutTransition::InOut;
            animated->rippleAnim.ripple = ripple;
            animated->rippleAnim.container = container;
            // With the pointer switched off as a source, the ripple starts at the fixed point
            // below, which makes its path predictable.
            animated->rippleAnim.startAtMousePosition = false;
            animated->rippleAnim.startPosition = {110, 220};
            animated->rippleAnim.color = {0.5f, 0, 0, 1};
            if (extra) extra(scene);
            // The manager comes last so that the screens above, and those from the callback,
            // already exist when it looks for them.
            scene.CreateObject("GuiManager").AddComponent<GuiManager>();
        });
        // Listening starts once the scene is complete, so the record holds only what a test causes
        // afterwards.
        plain->AddScreenListener(recorder);
        animated->AddScreenListener(recorder);
    }

    // Dereferences the singleton, so it may be called only after Build has created the manager.
    GuiManager& Gui() { return *GuiManager::Instance(); }
};

TEST_F(ScreensTest, EveryScreenStartsHiddenWithoutTellingItsListeners) {
    Build();
    EXPECT_FALSE(plain->IsDisplay());
    EXPECT_FALSE(animated->IsDisplay());
    EXPECT_FALSE(plain->GetCanvasScaler()->IsEnabled());
    EXPECT_TRUE(recorder.heard.empty());
}

// A plain screen does not check whether it is already shown: each display request is announced
// again, unlike on an animated screen.
TEST_F(ScreensTest, APlainScreenShownTwiceTellsItsListenersTwice) {
    Build();
    Gui().DisplayScreen("Plain");
    Gui().DisplayScreen("Plain");
    EXPECT_TRUE(plain->IsDisplay());
    EXPECT_EQ(recorder.heard, (Strings{"display:Plain", "display:Plain"}));
}

TEST_F(ScreensTest, AnAnimatedScreenShownTwicePlaysOneEntrance) {
    Build();
    Gui().DisplayScreen("Animated");
    // Half of the 0.4 s ripple. A restarted ripple would drop back to its small starting scale,
    // and one step later it would still be below the value saved here.
    harness.Advance(0.2);
    const Engine::Vector3 scaleMidway = ripple->GetTransform().GetLocalScale();
    Gui().DisplayScreen("Animated");
    harness.Step();
    EXPECT_EQ(recorder.heard, (Strings{"display:Animated"}));
    EXPECT_GT(ripple->GetTransform().GetLocalScale().x, scaleMidway.x) << "the ripple did not start over";
}

TEST_F(ScreensTest, HidingAHiddenScreenTellsNobody) {
    Build();
    Gui().HideScreen("Plain");
    Gui().HideScreen("Animated");
    // Longer than the 0.4 s exit of the animated screen, so a hide notice that was merely delayed
    // would have arrived by now.
    harness.Advance(0.5);
    EXPECT_TRUE(recorder.heard.empty());
    plain->Display(true);
    plain->Display(false);
    plain->Display(false);
    EXPECT_EQ(recorder.heard, (Strings{"display:Plain", "hide:Plain"}));
}

TEST_F(ScreensTest, TheExitOfAnInOutScreenWaitsAndANewDisplayCancelsIt) {
    Build();
    animated->Display(true);
    animated->Display(false);
    harness.Advance(0.3);
    EXPECT_TRUE(animated->IsDisplay()) << "an InOut screen hides 0.4 s later";
    // This comes 0.3 s into the 0.4 s exit, so it has to cancel the pending hide. The following
    // second would let a hide that was still scheduled happen. As the screen never went away, no
    // second display notice is expected.
    animated->Display(true);
    harness.Advance(1.0);
    EXPECT_TRUE(animated->IsDisplay());
    EXPECT_EQ(recorder.heard, (Strings{"display:Animated"}));

    animated->Display(false);
    // Brackets the delay: at 0.39 s the screen is still shown, and at 0.39 + 0.02 = 0.41 s it is
    // gone.
    harness.Advance(0.39);
    EXPECT_TRUE(animated->IsDisplay());
    harness.Advance(0.02);
    EXPECT_FALSE(animated->IsDisplay());
    EXPECT_EQ(content->GetAlpha(), 0) << "hidden content is transparent";
}

TEST_F(ScreensTest, AnInScreenHidesAtOnce) {
    Build();
    // The transition is changed after the scene is built, so it must be read when the screen is
    // shown or hidden. No time passes before the check, which means the exit has to finish inside
    // the Display call.
    animated->inOutTransition = InOutTransition::In;
    animated->Display(true);
    animated->Display(false);
    EXPECT_FALSE(animated->IsDisplay());
}

TEST_F(ScreensTest, HideAllScreenHidesOnlyShownScreensEachInItsOwnWay) {
    Screen* other = nullptr;
    Build([&](Engine::Scene& scene) { other = &Testing::MakeScreen<Screen>(scene, "Other"); });
    // Build attaches the recorder to its own two screens only, so the extra one is attached here.
    // It is never shown, and a hide notice from it would break the expected lists below.
    other->AddScreenListener(recorder);
    plain->Display(true);
    animated->Display(true);
    // Drops the two display notices so that the lists below hold hides only.
    recorder.heard.clear();

    Gui().HideAllScreen();
    EXPECT_FALSE(plain->IsDisplay());
    EXPECT_TRUE(animated->IsDisplay()) << "the InOut screen goes 0.4 s later";
    EXPECT_EQ(recorder.heard, (Strings{"hide:Plain"})) << "the hidden screen hears nothing";
    harness.Advance(0.41);
    EXPECT_FALSE(animated->IsDisplay());
    EXPECT_EQ(recorder.heard, (Strings{"hide:Plain", "hide:Animated"}));
}

TEST_F(ScreensTest, ScreensOnInactiveObjectsAreNotRegistered) {
    Build([](Engine::Scene& scene) {
        // Two ways of being inactive are covered: this screen's own object is switched off, while
        // the next one is left active itself but sits under an inactive parent.
        Testing::MakeScreen<Screen>(scene, "Asleep").GetSceneObject().SetActive(false);
        Engine::SceneObject& parent =
            scene.CreateObject("InactiveParent", std::make_unique<Engine::RectTransform>());
        parent.SetActive(false);
        Testing::MakeScreen<Screen>(scene, "Child").GetSceneObject().SetParent(&parent);
    });
    EXPECT_EQ(Gui().GetScreen("Asleep"), nullptr);
    EXPECT_EQ(Gui().GetScreen("Child"), nullptr);
    EXPECT_EQ(Gui().GetScreen("Plain"), plain);
}

TEST_F(ScreensTest, ASecondScreenWithTheSameKeyIsSkippedAndTheRestRegistered) {
    Screen* duplicate = nullptr;
    Screen* after = nullptr;
    Build([&](Engine::Scene& scene) {
        // The callback runs after Build has made its own "Plain", so this one is the later of the
        // two. Another screen follows it to show that registration goes on after the duplicate.
        duplicate = &Testing::MakeScreen<Screen>(scene, "Plain");
        after = &Testing::MakeScreen<Screen>(scene, "After");
    });
    EXPECT_TRUE(harness.Log().Contains("\"Plain\"", Engine::LogLevel::Error));
    EXPECT_EQ(Gui().GetScreen("Plain"), plain) << "the first one keeps the key";
    EXPECT_EQ(Gui().GetScreen("After"), after) << "screens found later are still registered";
}

TEST_F(ScreensTest, AnUnknownKeyIsLoggedAndIgnored) {
    Build();
    Gui().DisplayScreen("Nowhere");
    Gui().HideScreen("Nowhere");
    // This lookup logs as well, so the three errors counted next are one each from display, hide
    // and get. Adding or removing a lookup changes that count.
    EXPECT_EQ(Gui().GetScreen("Nowhere"), nullptr);
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 3);
    EXPECT_TRUE(harness.Log().Contains("\"Nowhere\"", Engine::LogLevel::Error));
}

TEST_F(ScreensTest, ADestroyedScreenReadsAsUnknown) {
    Build();
    Engine::Destroy(plain->GetSceneObject());
    harness.Step();
    EXPECT_EQ(Gui().GetScreen("Plain"), nullptr);
    // No expectation follows: the call only has to get past the entry of the destroyed screen
    // without failing.
    Gui().HideAllScreen();
}

// A listener that is a component of the scene, as the app's listeners are.
struct ListeningComponent : Engine::Component, Testing::ScreenRecorder {};

TEST_F(ScreensTest, AListenerDestroyedWhileListeningIsNotToldAgain) {
    ListeningComponent* listening = nullptr;
    Build([&](Engine::Scene& scene) {
        listening = &scene.CreateObject("Listening").AddComponent<ListeningComponent>();
    });
    plain->AddScreenListener(*listening);
    plain->Display(true);
    EXPECT_EQ(listening->heard, Strings{"display:Plain"});
    Engine::Destroy(listening->GetSceneObject());
    harness.Step();
    // Removes the earlier display notice, leaving only what the surviving listener hears after the
    // other one is gone.
    recorder.heard.clear();
    plain->Display(false);
    EXPECT_EQ(recorder.heard, Strings{"hide:Plain"}) << "the other listener is still told";
}

// The timeline is 0 to 0.4 s for the growing ripple, 0.4 to 0.8 s for the content fade, and the
// ripple's reset at about 0.8 s. The waits add up to samples at 0.2, 0.4, 0.6 and 0.8 s, with a
// frame or two of slack after the first.
TEST_F(ScreensTest, TheRippleGrowsOverItsDurationThenTheContentFadesInAndTheRippleIsReset) {
    Build();
    container->SetSizeDelta({60, 80});
    animated->rippleAnim.fadeRipple = true;
    animated->Display(true);
    EXPECT_TRUE(ripple->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(ripple->GetColor().r, 0.5f);
    EXPECT_EQ(content->GetAlpha(), 0);

    harness.Advance(0.2);
    // Held by reference, so the later checks read the current transform after each wait.
    const auto& rect = ripple->GetRectTransform();
    // It ends centred on the container, which the grown circle covers.
    const Engine::Vector2 centre = container->GetRect().Size() * 0.5f;
    EXPECT_NEAR(rect.GetLocalScale().x, 12.5f, 0.5f) << "in-out easing is half way at half time";
    // Halfway between start and centre: with a 60 by 80 rect the centre is (30, 40), giving (110 +
    // 30) / 2 = 70 and (220 + 40) / 2 = 130. The y tolerance is wider because y travels 180
    // against 80 for x.
    EXPECT_NEAR(rect.GetAnchoredPosition().x, (110 + centre.x) / 2, 4);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, (220 + centre.y) / 2, 6);
    EXPECT_EQ(content->GetAlpha(), 0) << "the content waits for the ripple";

    harness.Advance(0.2 + Frame);
    EXPECT_FLOAT_EQ(rect.GetLocalScale().z, 25);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().x, centre.x);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, centre.y);
    // Even with fadeRipple set, the ripple is still opaque when its growth ends.
    EXPECT_FLOAT_EQ(ripple->GetColor().a, 1);

    harness.Advance(0.2);
    EXPECT_GT(content->GetAlpha(), 0.1f) << "the content fades in over 0.4 s";
    EXPECT_LT(content->GetAlpha(), 0.9f);
    EXPECT_TRUE(ripple->GetSceneObject().IsActiveSelf());

    harness.Advance(0.2 + Frame);
    EXPECT_FLOAT_EQ(content->GetAlpha(), 1);
    EXPECT_FALSE(ripple->GetSceneObject().IsActiveSelf()) << "reset 0.4 s after the ripple ended";
    EXPECT_FLOAT_EQ(rect.GetLocalScale().x, 1);
    EXPECT_FLOAT_EQ(rect.GetLocalPosition().x, 0);
}

TEST_F(ScreensTest, TheRippleStartsAtThePointerByDefault) {
    Build();
    // The mouse flag is left at its default, so the (5, 5) below must be ignored until the flag is
    // cleared.
    Gui::Screen::Base::RippleAnimationInfos infos;
    infos.container = container;
    infos.startPosition = {5, 5};
    Engine::PointerRouter::Current().PointerDown(0, {300, 400});
    harness.Step();
    // The pointer position is expected relative to the container's first corner. With a corner at
    // (10, 20), for instance, a press at (300, 400) would give (290, 380).
    const Engine::Vector3 corner = container->GetWorldCorners()[0];
    EXPECT_EQ(infos.GetStartPosition(), (Engine::Vector2{300 - corner.x, 400 - corner.y}));
    infos.startAtMousePosition = false;
    EXPECT_EQ(infos.GetStartPosition(), (Engine::Vector2{5, 5}));
}

TEST_F(ScreensTest, TheAnimationManagerHidesItsCircleAtCreation) {
    Build();
    EXPECT_FALSE(Gui::Animations::AnimationManager::Instance()->circle->GetSceneObject().IsActiveSelf());
}

TEST_F(ScreensTest, OnlyTheRippleKindAnimatesTheEntrance) {
    struct Case {
        TransitionType type;
        InOutTransition inOut;
        bool rippleRuns;
        bool errorLogged;
    };
    // The ripple needs both the Ripple kind and a transition that includes the entrance. Value 7
    // matches no kind: it logs an error, yet the screen must still be shown.
    const Case cases[] = {
        {TransitionType::Ripple, InOutTransition::In, true, false},
        {TransitionType::Ripple, InOutTransition::Out, false, false},
        {TransitionType::Fade, InOutTransition::InOut, false, false},
        {TransitionType::Scale, InOutTransition::InOut, false, false},
        {static_cast<TransitionType>(7), InOutTransition::InOut, false, true},
    };
    Build();
    for (const Case& c : cases) {
        // Puts kind and transition into one number so a failure names its case: the last one
        // prints 70 plus its transition value.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.inOut));
        harness.Log().Clear();
        animated->transitionType = c.type;
        animated->inOutTransition = c.inOut;
        animated->Display(true);
        EXPECT_TRUE(animated->IsDisplay());
        EXPECT_EQ(ripple->GetSceneObject().IsActiveSelf(), c.rippleRuns);
        EXPECT_EQ(content->GetAlpha(), 0);
        EXPECT_EQ(harness.Log().Contains("transitionType 7 is out of range", Engine::LogLevel::Error),
                  c.errorLogged);
        // Switching to In makes the hide immediate, so the next case starts from a hidden screen.
        // The one-second wait outlasts the 0.8 s of ripple and fade, so nothing is left running.
        animated->inOutTransition = InOutTransition::In;
        animated->Display(false);
        harness.Advance(1.0);
    }
}

} // namespace
