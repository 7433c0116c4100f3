// The driver in-process, over a small page: each gesture goes through the input path and reaches the
// right control, typing lands in the focused field, and a quit ends the run before what follows.
#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PressHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// How long the pointer stayed down on it, in simulated seconds.
struct HoldMeter : Engine::Component, Engine::PressHandler {
    // Both stay at -1 until the pointer arrives, so a press that misses this object fails the
    // lower bound on held.
    double pressedAt = -1, held = -1;
    void OnPointerPress(const Engine::PointerEvent&) override {
        pressedAt = Engine::Time::RealTimeSinceStartup();
    }
    void OnPointerRelease(const Engine::PointerEvent&) override {
        held = Engine::Time::RealTimeSinceStartup() - pressedAt;
    }
};

// The raw pointers lead to components of the scene built in the constructor. The scene owns them,
// so they are good only while the harness keeps that scene.
struct DriverTest : ::testing::Test {
    Testing::Harness harness;
    int clicks = 0;
    HoldMeter* meter = nullptr;
    RectTransform* content = nullptr;
    Engine::InputField* field = nullptr;
    std::vector<std::string> pointer; // phases seen by the input, in order
    std::vector<std::string> shots;

    DriverTest() {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            SceneObject& page = Testing::MakeCanvas(scene, "Page");
            SceneObject& ok = Testing::MakeImageBox(page, "Ok", {0, 1700, 400, 100});
            // Counts through the button's own click event, so a press that does not end as a click
            // on the button leaves the count alone.
            ok.AddComponent<Engine::Button>().OnClick().Add([this] { ++clicks; });
            Testing::MakeBox(ok, "Label", {0, 0, 400, 100}).AddComponent<Engine::Text>().SetText("Valider");
            meter = &Testing::MakeImageBox(page, "Hold", {600, 1700, 400, 100}).AddComponent<HoldMeter>();

            SceneObject& view = Testing::MakeImageBox(page, "View", {0, 200, 1000, 1000});
            view.AddComponent<Engine::Mask>();
            SceneObject& list = RectTransform::CreateObject("Content", &view);
            content = RectTransform::Of(list);
            // Anchors and pivot all sit at the top-left corner, so the anchored y grows as the
            // list is dragged up. The scroll tests read that value as the distance moved.
            content->SetAnchors({0, 1}, {0, 1});
            content->SetPivot({0, 1});
            // 5000 high in a view of 1000 leaves 4000 to scroll, far more than the 400 the
            // gestures ask for, so the end of the list does not cut a move short.
            content->SetSizeDelta({1000, 5000});
            view.AddComponent<Engine::ScrollRect>().SetContent(content);

            SceneObject& input = Testing::MakeImageBox(page, "Field", {0, 1400, 1000, 120});
            field = &input.AddComponent<Engine::InputField>();
            field->SetTextComponent(
                &Testing::MakeBox(input, "Text", {0, 0, 1000, 120}).AddComponent<Engine::Text>());
        });
        harness.Step();
    }

    // Parses the text, gives the steps to a new driver and advances frames until the driver leaves
    // Running. A Failed run is also recorded as a test failure with the driver's reason, so a test
    // that expects a failure has to step a driver of its own.
    Drive::Driver::Status Play(const char* text) {
        Drive::DriverScript script = Drive::DriverScript::Parse(text);
        EXPECT_TRUE(script.Ok()) << script.error;
        Drive::Driver::Options options;
        // Notes the name and reports success without writing an image; the comma expression makes
        // the push_back and the true one return value.
        options.screenshot = [this](const std::string& file) { return shots.push_back(file), true; };
        options.screenshotFolder = "shots";
        Engine::Runtime& runtime = harness.GetRuntime();
        Drive::Driver driver(runtime, std::move(script.steps), options);
        auto& input = runtime.Service<Engine::Input>();
        // While the script plays, input is dispatched in the Input phase of each frame. The number
        // returned is needed to take the handler off again, otherwise a second Play would dispatch
        // twice per frame.
        const int dispatch =
            runtime.AddPhaseHandler(Engine::FramePhase::Input, [&input] { input.Dispatch(); });
        // Records phases only, not positions; whatever is neither Down nor Up is written as
        // "move".
        input.PointerChanged.Add([this](const Engine::PointerInput& p) {
            pointer.push_back(p.phase == Engine::PointerPhase::Down ? "down"
                              : p.phase == Engine::PointerPhase::Up ? "up"
                                                                    : "move");
        });
        // At most 600 frames, so a script that never ends gives back Running instead of hanging
        // the test.
        for (int i = 0; i < 600 && driver.GetStatus() == Drive::Driver::Status::Running; ++i) harness.Step();
        runtime.RemovePhaseHandler(dispatch);
        if (driver.GetStatus() == Drive::Driver::Status::Failed) ADD_FAILURE() << driver.GetFailure();
        return driver.GetStatus();
    }
};

TEST_F(DriverTest, ATapIsOnePressAndOneReleaseThatClickOnce) {
    EXPECT_EQ(Play("tap Valider\n"), Drive::Driver::Status::Passed);
    EXPECT_EQ(clicks, 1);
    // The full list is compared, so a stray move or a second press fails even if the click count
    // is right.
    EXPECT_EQ(pointer, (std::vector<std::string>{"down", "up"}));
}

TEST_F(DriverTest, ALongPressHoldsWithoutMoving) {
    EXPECT_EQ(Play("long-press Page/Hold\n"), Drive::Driver::Status::Passed);
    // The hold is expected to last 0.8 simulated seconds; the upper bound leaves room for the
    // frames around it.
    EXPECT_GE(meter->held, 0.8);
    EXPECT_LT(meter->held, 1.0);
    EXPECT_EQ(pointer.front(), "down");
    EXPECT_EQ(std::count(pointer.begin(), pointer.end(), "move"), 0);
}

TEST_F(DriverTest, AScrollDragsTheListUpToShowWhatIsFurtherDown) {
    EXPECT_EQ(Play("scroll Page/View 400\n"), Drive::Driver::Status::Passed);
    EXPECT_GT(content->GetAnchoredPosition().y, 300)
        << "moved by about the finger's way, past the drag threshold";
    // A finger that jumped to its end in one frame would give a single move, so more than three
    // shows that the drag is spread out.
    EXPECT_GT(std::count(pointer.begin(), pointer.end(), "move"), 3) << "moves over several frames";
    EXPECT_EQ(clicks, 0);
}

TEST_F(DriverTest, ASwipeBetweenWindowPointsScrollsTheSameWay) {
    // Window points count from the top-left corner: from y 1400 to 1000 the finger goes up.
    EXPECT_EQ(Play("swipe 500 1400 500 1000 0.2\n"), Drive::Driver::Status::Passed);
    // In a window 1920 high, y 1400 and 1000 from the top are 520 and 920 from the bottom. Both
    // lie in the view, which spans 200 to 1200, so the drag begins and ends on the list.
    EXPECT_GT(content->GetAnchoredPosition().y, 300);
}

TEST_F(DriverTest, EnterSubmitsTheFocusedFieldAndNeedsOne) {
    std::vector<std::string> submitted;
    field->OnSubmit().Add([&submitted](const std::string& text) { submitted.push_back(text); });
    EXPECT_EQ(Play("tap Page/Field\ntype Chablis\nenter\n"), Drive::Driver::Status::Passed);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Chablis"}));
    // Submitting also gives up the focus, and the second half depends on it: the next "enter" must
    // find no field.
    EXPECT_FALSE(field->IsFocused());
    Drive::DriverScript script = Drive::DriverScript::Parse("enter\n");
    ASSERT_TRUE(script.Ok());
    // Stepped by hand because Play would turn the expected failure into a test failure. Default
    // options are enough, as the script takes no screenshot.
    Drive::Driver driver(harness.GetRuntime(), std::move(script.steps), {});
    for (int i = 0; i < 10 && driver.GetStatus() == Drive::Driver::Status::Running; ++i) harness.Step();
    EXPECT_EQ(driver.GetStatus(), Drive::Driver::Status::Failed);
    EXPECT_NE(driver.GetFailure().find("no input field has the focus"), std::string::npos);
}

TEST_F(DriverTest, TypingGoesToTheFocusedFieldAndEraseTakesCharactersBack) {
    EXPECT_EQ(Play("tap Page/Field\ntype Château\nerase 5\ntype ablis\nexpect-text Chablis\n"),
              Drive::Driver::Status::Passed);
    // "Château" less five characters (u, a, e, t, â) is "Ch", and "ablis" completes it. Taking
    // five bytes instead would leave half of the two-byte â behind.
    EXPECT_EQ(field->GetText(), "Chablis") << "erase takes whole characters, the accented one too";
}

TEST_F(DriverTest, WaitsTakeSimulatedTimeScreenshotsGoToTheirFolderAndQuitEndsTheRun) {
    const double start = Engine::Time::RealTimeSinceStartup();
    // The tap after quit is there to be ignored: the run must count as passed with a step left
    // over.
    EXPECT_EQ(Play("wait 0.5\nscreenshot a.png\nscreenshot /tmp/b.png\nquit\ntap Valider\n"),
              Drive::Driver::Status::Passed);
    // The clock is the simulated one, moved on by the frames that Play steps.
    EXPECT_GE(Engine::Time::RealTimeSinceStartup() - start, 0.5);
    // A relative name is put under the screenshot folder, an absolute path is kept as it is.
    EXPECT_EQ(shots, (std::vector<std::string>{"shots/a.png", "/tmp/b.png"}));
    EXPECT_EQ(clicks, 0) << "nothing after quit";
}

} // namespace
