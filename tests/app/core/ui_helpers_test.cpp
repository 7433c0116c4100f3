/*
 * Checks three interface helpers with simulated pointer input: replacing a button's listeners,
 * finding where a press landed inside a box, and opening a link from a button. Boxes with known
 * rectangles are placed on a canvas, so clicks and positions can be worked out by hand. The
 * application is given a recording opener, so links end up in a list the tests can read.
 */
#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Extensions/RectTransformExtensions.h"
#include "app/core/Helpers/SimpleOpenUrl.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

using Engine::SceneObject;

namespace {

struct UiHelpersTest : ::testing::Test {
    Testing::Harness harness;
    // Holds on to the harness, so it has to be declared after it; the canvas likewise needs the
    // scene above it.
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Main");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();

    UiHelpersTest() {
        harness.GetRuntime().SetService(
            std::make_shared<Engine::Application>(Engine::Application::Settings{}, opener));
    }
};

TEST_F(UiHelpersTest, SetOnClickListenerReplacesEveryEarlierListener) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Button", {0, 0, 200, 100});
    auto& button = object.AddComponent<Engine::Button>();
    int earlier = 0, latest = 0;
    button.OnClick().Add([&] { ++earlier; });
    button.OnClick().Add([&] { ++earlier; });
    // Both earlier listeners would run on a click if this call only added a third.
    Extensions::ButtonExtensions::SetOnClickListener(button, [&] { ++latest; });
    ui.Click(object);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(latest, 1);
    Extensions::ButtonExtensions::SetOnClickListener(button, nullptr);
    ui.Click(object);
    EXPECT_EQ(latest, 1) << "an unset action removes the listeners and does nothing";
}

TEST_F(UiHelpersTest, MouseClickPositionIsRelativeToTheLowerLeftCorner) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Card", {100, 300, 400, 200});
    // The box starts at (100, 300), so a press at (150, 420) lies 50 to the right of and 120 above
    // its lower left corner.
    Engine::PointerRouter::Current().PointerDown(0, {150, 420});
    harness.Step();
    const Engine::Vector2 p =
        Extensions::RectTransformExtensions::GetMouseClickPosition(*Engine::RectTransform::Of(object));
    EXPECT_EQ(p, (Engine::Vector2{50, 120}));
}

TEST_F(UiHelpersTest, SimpleOpenUrlOpensItsUrlOrLogsTheEmptyUrlError) {
    SceneObject& legal = Testing::MakeImageBox(canvas, "Legal", {0, 0, 200, 100});
    // The address is set after the component is added, so it cannot be taken over during the
    // adding itself.
    legal.AddComponent<Helpers::SimpleOpenUrl>().url = "https://example.org/cgu";
    ASSERT_NE(legal.GetComponent<Engine::Button>(), nullptr) << "a button is added when missing";
    ui.Click(legal);
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://example.org/cgu"}));

    SceneObject& empty = Testing::MakeImageBox(canvas, "Empty", {300, 0, 200, 100});
    auto& own = empty.AddComponent<Engine::Button>();
    empty.AddComponent<Helpers::SimpleOpenUrl>();
    // The button was there first; a second one would leave the listener on a different component
    // from the one checked here.
    EXPECT_EQ(empty.GetComponent<Engine::Button>(), &own) << "the existing button is used";
    ui.Click(empty);
    // Still the one link from the first box: an empty address never reaches the opener and is
    // logged as an error.
    EXPECT_EQ(opener->Opened().size(), 1u);
    EXPECT_TRUE(harness.Log().Contains("Trying to open an empty url, please set an url to this component",
                                       Engine::LogLevel::Error));
}

} // namespace
