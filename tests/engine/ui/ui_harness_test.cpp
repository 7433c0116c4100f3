/*
 * Checks the test driver for user interfaces itself: finding screens and objects, reading and
 * typing text, clicking, and judging what is visible. The tests share one canvas with a header and
 * two input fields. They act through the driver and compare its answers with the state of the
 * components.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::SceneObject;

namespace {

struct UiHarnessTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Main");
    SceneObject& screen = Testing::MakeCanvas(scene, "Search", 5);
    SceneObject& title = Testing::MakeBox(screen, "Header", {0, 1800, 1080, 120});
    SceneObject& first = Testing::MakeImageBox(screen, "First", {0, 1000, 1080, 100});
    SceneObject& second = Testing::MakeImageBox(screen, "Second", {0, 800, 1080, 100});

    UiHarnessTest() {
        // The text sits on a child of the header, so reading "Search/Header" has to look below the
        // object it is given.
        Testing::MakeBox(title, "Label", {0, 0, 100, 100}).AddComponent<Engine::Text>().SetText("Recherche");
        first.AddComponent<Engine::InputField>();
        second.AddComponent<Engine::InputField>();
    }
};

TEST_F(UiHarnessTest, FindsScreensAndObjectsAndReadsTheirTexts) {
    EXPECT_EQ(ui.FindScreen("Search"), &screen);
    // The finder maps an application's own key to a screen and returns null for a key it does not
    // know.
    ui.SetScreenFinder([&](const std::string& key) { return key == "search-key" ? &screen : nullptr; });
    EXPECT_EQ(ui.FindScreen("search-key"), &screen);
    EXPECT_EQ(ui.ReadText("Search/Header"), "Recherche");
    ui.Type(*ui.Find("Search/Second"), "Loire");
    EXPECT_EQ(ui.ReadText(second), "Loire");
    EXPECT_EQ(ui.ReadText(first), "");
}

// Typing in the second field takes the focus from the first, and that ends the first one's edit:
// its listener gets "Alsace" once, whole, not once per letter.
TEST_F(UiHarnessTest, TypingMovesTheFocusFromFieldToField) {
    auto& a = *first.GetComponent<Engine::InputField>();
    auto& b = *second.GetComponent<Engine::InputField>();
    std::vector<std::string> ends;
    a.OnEndEdit().Add([&](const std::string& t) { ends.push_back("first:" + t); });
    ui.Type(first, "Alsace");
    ui.Type(second, "Jura");
    EXPECT_FALSE(a.IsFocused());
    EXPECT_TRUE(b.IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"first:Alsace"}));
    EXPECT_EQ(a.GetText(), "Alsace");
}

// Each cause of hiding is undone before the next is tried, so a false answer can come from that
// cause alone. The group and the canvas are on the parent screen, so the header must take its
// visibility from above.
TEST_F(UiHarnessTest, VisibilityFollowsActivationCanvasesAndFadedGroups) {
    EXPECT_TRUE(ui.IsVisible(title));
    EXPECT_TRUE(ui.IsOnTop(first));
    auto& group = screen.AddComponent<Engine::CanvasGroup>();
    group.SetAlpha(0);
    EXPECT_FALSE(ui.IsVisible(title));
    group.SetAlpha(1);
    screen.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.IsVisible(title));
    EXPECT_FALSE(ui.Click(first)) << "nothing to click on a hidden screen";
    screen.GetComponent<Engine::Canvas>()->SetEnabled(true);
    title.SetActive(false);
    EXPECT_FALSE(ui.IsVisible(title));
}

} // namespace
