/*
 * Builds labels through the widget helpers on a bare test canvas and reads them back. The tests
 * cover what a caller relies on: the text style reaching the component whole, presses passing
 * through a label to what lies under it, and the placing of a label in a column.
 */
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using AppScenes::Theme;
using AppScenes::Widgets;
using Engine::Alignment;
using Engine::SceneObject;
using Engine::Text;

// Members are built in the order they stand: the UI harness and the scene both need the harness,
// and the canvas needs the scene, so moving a line here breaks the setup.
struct WidgetsTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
};

TEST_F(WidgetsTest, LabelTakesTheWholeStyle) {
    struct Case {
        const char* name;
        Theme::TextStyle style;
        bool wordWrap;
        Text::Overflow overflow;
    };
    // The first style leaves alignment and line mode to their defaults and still expects wrapping.
    // One line turns wrapping off, while Ellipsis keeps it on and changes the overflow instead.
    const Case cases[] = {
        {"wrapped", {Theme::TextFamily, Theme::BodySize, Theme::Charcoal}, true, Text::Overflow::Overflow},
        {"one line",
         {Theme::SemiboldFamily, Theme::TitleSize, Theme::Cream, Alignment::MiddleLeft, Theme::Lines::One},
         false,
         Text::Overflow::Overflow},
        {"ellipsis",
         {Theme::IconFamily, Theme::SmallSize, Theme::Gold, Alignment::UpperRight, Theme::Lines::Ellipsis},
         true,
         Text::Overflow::Ellipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text& label = Widgets::Label(Testing::MakeBox(canvas, c.name, {0, 0, 400, 100}), c.name, c.style);
        EXPECT_EQ(label.GetText(), c.name);
        EXPECT_EQ(label.GetFont(), c.style.family);
        EXPECT_EQ(label.GetFontSize(), c.style.size);
        EXPECT_EQ(label.GetColor(), c.style.color);
        EXPECT_EQ(label.GetAlignment(), c.style.alignment);
        EXPECT_EQ(label.GetWordWrap(), c.wordWrap);
        EXPECT_EQ(label.GetHorizontalOverflow(), c.overflow);
    }
}

TEST_F(WidgetsTest, PressOnALabelReachesTheButtonBeneath) {
    int clicks = 0;
    SceneObject& button = Testing::MakeImageBox(canvas, "Button", {100, 100, 600, 200});
    button.AddComponent<Engine::Button>().OnClick().Add([&clicks] { ++clicks; });
    // The caption has the button's exact rectangle, so a click at its centre is over both, and the
    // count stays at 0 if the label keeps the press for itself.
    SceneObject& caption = Testing::MakeBox(canvas, "Caption", {100, 100, 600, 200});
    Widgets::Label(caption, "Réessayer", {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal});
    harness.Advance(0.1);
    ui.ClickAt(ui.CenterOf(caption));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetsTest, ColumnLabelSitsBelowTheTopAcrossTheMargins) {
    SceneObject& column = Testing::MakeBox(canvas, "Column", {0, 0, 1080, 1920});
    // 80 is the gap below the column's top and 120 the height: in a column 1920 high the label
    // spans 1720 to 1840.
    Widgets::Label(column, "Title", "Bienvenue", {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Charcoal},
                   80, 120);
    harness.Advance(0.1);
    SceneObject* title = ui.Find("Canvas/Column/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ui.ReadText(*title), "Bienvenue");
    const Engine::Rect area = Engine::RectTransform::Of(*title)->GetWorldRect();
    EXPECT_NEAR(area.x, Widgets::Margin, 0.01);
    EXPECT_NEAR(area.width, 1080 - 2 * Widgets::Margin, 0.01);
    EXPECT_NEAR(area.y + area.height, 1920 - 80, 0.01); // screen y grows upwards
    EXPECT_NEAR(area.height, 120, 0.01);
}

} // namespace
