/*
 * Checks how a target named by text, object path or window point becomes a place to press, and
 * what is said when it cannot be pressed. SetUp lays out a page with a shared text, a label under
 * a popup, one outside the window and one on a disabled canvas, and the tests ask the reader about
 * them. Results come back in an Aim, whose error is empty on success.
 */
#include "app/driver/ScreenReader.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Drive::ScreenReader;
using Drive::StepTarget;
using Engine::SceneObject;

Engine::Text& Label(SceneObject& parent, const char* name, const char* text, Engine::Rect area) {
    auto& label = Testing::MakeBox(parent, name, area).AddComponent<Engine::Text>();
    label.SetText(text);
    // The text must not catch the pointer, so that a press on it reaches the button's image.
    label.SetRaycastTarget(false);
    return label;
}

void LabelledButton(SceneObject& parent, const char* name, const char* text, Engine::Rect area) {
    SceneObject& button = Testing::MakeImageBox(parent, name, area);
    button.AddComponent<Engine::Button>();
    // Placed at the button's own origin with the same size, so the centre of the label is the
    // centre of the button.
    Label(button, "Label", text, {0, 0, area.width, area.height});
}

struct ScreenReaderTest : ::testing::Test {
    Testing::Harness harness;
    // Built from the harness, which therefore has to be declared before it.
    ScreenReader reader{harness.GetRuntime()};
    SceneObject* page = nullptr;
    SceneObject* popup = nullptr;

    void SetUp() override {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            page = &Testing::MakeCanvas(scene, "Page");
            Label(*page, "Title", "Recherche", {0, 1700, 1080, 100});
            LabelledButton(*page, "SearchTab", "Recherche", {0, 0, 200, 100});
            LabelledButton(*page, "Left", "OK", {0, 200, 200, 100});
            // Same shown text as the Left button, but with marks around it, to check that texts
            // are compared as they appear.
            LabelledButton(*page, "Right", "<b>OK</b>", {400, 200, 200, 100});
            // From y -300 to -200, wholly below the window, whose bottom edge is 0.
            Label(*page, "Below", "Sous la fenêtre", {0, -300, 200, 100});
            popup = &Testing::MakeCanvas(scene, "Popup", 10);
            // Covers y 800 to 1200 over the full width, which includes the Covered label at 900 to
            // 1000.
            Testing::MakeImageBox(*popup, "Card", {0, 800, 1080, 400});
            Label(*page, "Covered", "Derrière", {0, 900, 200, 100});
            SceneObject& sheet = Testing::MakeCanvas(scene, "Sheet", 5);
            Label(sheet, "Title", "Mes favoris", {0, 1500, 1080, 100});
            // Only the canvas is switched off; its objects stay active, and their texts must still
            // count as hidden.
            sheet.GetComponent<Engine::Canvas>()->SetEnabled(false);
        });
        harness.Step();
    }

    // Only looks the text up; nothing is pressed.
    ScreenReader::Aim Tap(const char* text) const {
        return reader.Locate({StepTarget::Kind::Text, text, {}});
    }
};

TEST_F(ScreenReaderTest, ATitleOverAButtonOfTheSameNameLeavesTheButtonAsTheTarget) {
    const ScreenReader::Aim aim = Tap("Recherche");
    ASSERT_EQ(aim.error, "");
    EXPECT_EQ(ScreenReader::PathOf(*aim.object), "Page/SearchTab/Label");
    // The centre of the button's box: 200 by 100 at the origin gives 100, 50. The title with the
    // same text is passed over, as it has no button.
    EXPECT_EQ(aim.point.x, 100);
    EXPECT_EQ(aim.point.y, 50);
}

TEST_F(ScreenReaderTest, TwoButtonsOfOneTextAreAmbiguousAndBothAreNamed) {
    const ScreenReader::Aim aim = Tap("OK");
    EXPECT_EQ(aim.error, "\"OK\" is ambiguous: \"Page/Left/Label\", \"Page/Right/Label\"")
        << "marks are not shown";
}

TEST_F(ScreenReaderTest, HiddenCoveredAndOutOfWindowTargetsSayWhich) {
    struct Case {
        const char* text;
        std::string error;
        bool passing;
    };
    for (const Case& c : std::vector<Case>{
             {"Mes favoris", "\"Mes favoris\" is not visible (hidden: \"Sheet/Title\")", false},
             {"Derrière", "\"Page/Covered\" is covered by \"Popup/Card\"", true},
             {"Sous la fenêtre", "\"Sous la fenêtre\" is not visible (hidden: \"Page/Below\")", false},
             {"Ailleurs", "no visible text \"Ailleurs\"", false},
         }) {
        SCOPED_TRACE(c.text);
        const ScreenReader::Aim aim = Tap(c.text);
        EXPECT_EQ(aim.error, c.error);
        // Only the covered text expects passing to be true; hidden, off-window and unknown texts
        // expect false.
        EXPECT_EQ(aim.passing, c.passing);
        EXPECT_FALSE(reader.IsTextVisible(c.text));
    }
    EXPECT_TRUE(reader.IsTextVisible("Recherche"));
}

TEST_F(ScreenReaderTest, PointsAreWindowPixelsFromTheTopLeftAndMustLieInside) {
    const ScreenReader::Aim inside = reader.Locate({StepTarget::Kind::Point, {}, {100, 1900}});
    EXPECT_EQ(inside.error, "");
    // Window points count down from the top and the result counts up from the bottom: 1920 - 1900
    // = 20.
    EXPECT_EQ(inside.point.y, 20);
    // Columns run from 0 to 1079, so 1080 is the first one outside.
    EXPECT_EQ(reader.Locate({StepTarget::Kind::Point, {}, {1080, 10}}).error,
              "1080 10 is outside the window (1080 x 1920)");
    // A path that finds no object is tried as a text as well, and the message names both attempts.
    EXPECT_EQ(reader.Locate({StepTarget::Kind::Path, "Page/Nowhere", {}}).error,
              "no object at \"Page/Nowhere\", and no visible text \"Page/Nowhere\"");
}

} // namespace
