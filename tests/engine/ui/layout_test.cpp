/*
 * Checks the rectangles that layout groups give their children and the size a fitter gives the
 * container. Tests build a small tree, configure the group, run the layout either at once through
 * LayoutUpdater::RebuildNow or by stepping a frame, and then read world rectangles. Those are
 * converted to offsets from the container's top-left corner, so expected values read downwards
 * like a list. Changes to children or settings show in the rectangles only after a rebuild, so
 * each check follows one.
 */
#include "engine/core/Scene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Engine::Axis;
using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;

namespace {

struct LayoutTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    // A content rectangle anchored to the top of a 1000-wide area, as in a scroll view.
    SceneObject& content = Testing::MakeBox(canvas, "Content", {0, 0, 1000, 0});

    // The object must carry a RectTransform, as the pointer is dereferenced at once.
    RectTransform& Rt(SceneObject& o) { return *RectTransform::Of(o); }
    // Child rectangles relative to the content's top-left corner, y downwards.
    std::vector<Rect> ChildRectsFromTop() {
        const Rect parent = Rt(content).GetWorldRect();
        std::vector<Rect> out;
        // Goes over every child, including inactive ones and those the layout ignores, so an index
        // here is the child's position in the tree and not its place in the layout.
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            const Rect r = Rt(content.GetChild(i)).GetWorldRect();
            // World y grows upwards, so the distance from the top is the parent's top edge minus
            // the child's top edge. With a parent at y 700 and 300 high, a child at y 850 and 100
            // high gives 1000 - 950 = 50.
            out.push_back({r.x - parent.x, parent.y + parent.height - (r.y + r.height), r.width, r.height});
        }
        return out;
    }
};

void ExpectRects(const std::vector<Rect>& actual, const std::vector<Rect>& expected) {
    // Stops before the loop when the counts differ, since it indexes both lists. ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3);
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-3);
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-3);
    }
}

struct VerticalCase {
    const char* name;
    // The order is left, right, top, bottom: {10, 20, 30, 40} puts the first child at x 10 and y
    // 30.
    Engine::LayoutGroup::Padding padding;
    float spacing;
    // Without control a child keeps its 200 x 100 on that axis; with control it takes the
    // preferred size, and expanding the width hands it the room inside the padding, 1000 - 20 - 20
    // = 960.
    bool controlWidth, controlHeight, expandWidth;
    Engine::LayoutGroup::Alignment alignment;
    // The height the fitter should reach: both vertical paddings, the child heights and the gaps
    // between them. For "heights controlled" that is 10 + 80 + 10 + 120 + 10 + 40 + 10 = 280.
    float contentHeight;
    std::vector<Rect> children;
};

TEST_F(LayoutTest, VerticalListWithSizeFitterGivesTheExpectedRectangles) {
    using A = Engine::LayoutGroup::Alignment;
    // Three children 200 x 100 whose preferred heights are 80, 120 and 40.
    const VerticalCase cases[] = {
        {"sizes kept",
         {},
         0,
         false,
         false,
         false,
         A::UpperLeft,
         300,
         {{0, 0, 200, 100}, {0, 100, 200, 100}, {0, 200, 200, 100}}},
        {"padding and spacing",
         {10, 20, 30, 40},
         5,
         false,
         false,
         false,
         A::UpperLeft,
         380,
         {{10, 30, 200, 100}, {10, 135, 200, 100}, {10, 240, 200, 100}}},
        {"heights controlled",
         {0, 0, 10, 10},
         10,
         false,
         true,
         false,
         A::UpperLeft,
         280,
         {{0, 10, 200, 80}, {0, 100, 200, 120}, {0, 230, 200, 40}}},
        {"widths expanded",
         {20, 20, 0, 0},
         0,
         true,
         true,
         true,
         A::UpperLeft,
         240,
         {{20, 0, 960, 80}, {20, 80, 960, 120}, {20, 200, 960, 40}}},
        {"centred across",
         {},
         0,
         false,
         true,
         false,
         A::UpperCenter,
         240,
         {{400, 0, 200, 80}, {400, 80, 200, 120}, {400, 200, 200, 40}}},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own harness and list, so no group, fitter or child carries over from
        // the case before.
        Testing::Harness local;
        Engine::Scene& s = local.EmptyScene("Ui");
        SceneObject& cv = Testing::MakeCanvas(s, "Canvas");
        SceneObject& list = Testing::MakeBox(cv, "Content", {0, 1000, 1000, 0});
        RectTransform& rect = Rt(list);
        rect.SetPivot({0, 1});
        auto& group = list.AddComponent<Engine::VerticalLayoutGroup>();
        group.SetPadding(c.padding);
        group.SetSpacing(c.spacing);
        group.SetControlChildSize(Axis::Horizontal, c.controlWidth);
        group.SetControlChildSize(Axis::Vertical, c.controlHeight);
        group.SetForceExpandChild(Axis::Horizontal, c.expandWidth);
        group.SetChildAlignment(c.alignment);
        list.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                              Engine::ContentSizeFitter::Fit::Preferred);
        for (float preferred : {80.0f, 120.0f, 40.0f}) {
            // The box height of 100 and the preferred height differ on purpose: which of them
            // appears in the result tells whether the group controlled the height.
            SceneObject& item = Testing::MakeBox(list, "Item", {0, 0, 200, 100});
            item.AddComponent<Engine::LayoutElement>().SetPreferredSize(Axis::Vertical, preferred);
        }
        Engine::LayoutUpdater::RebuildNow(rect);
        EXPECT_NEAR(rect.GetSize().y, c.contentHeight, 1e-3);
        const Rect parent = rect.GetWorldRect();
        std::vector<Rect> got;
        // The same conversion as in ChildRectsFromTop, which cannot serve here because it reads
        // the fixture's content and not this case's list.
        for (std::size_t i = 0; i < list.GetChildCount(); ++i) {
            const Rect r = Rt(list.GetChild(i)).GetWorldRect();
            got.push_back({r.x - parent.x, parent.y + parent.height - (r.y + r.height), r.width, r.height});
        }
        ExpectRects(got, c.children);
    }
}

TEST_F(LayoutTest, FlexibleSpaceIsSharedAndInactiveOrIgnoredChildrenAreLeftOut) {
    auto& row = content.AddComponent<Engine::HorizontalLayoutGroup>();
    Rt(content).SetSizeDelta({1000, 50});
    row.SetControlChildSize(Axis::Horizontal, true);
    row.SetControlChildSize(Axis::Vertical, true);
    row.SetSpacing(10);
    for (float flexible : {1.0f, 3.0f}) {
        auto& e = Testing::MakeBox(content, "Flex", {}).AddComponent<Engine::LayoutElement>();
        // Both children prefer the same width, so the difference in their results comes only from
        // the flexible shares of 1 and 3.
        e.SetPreferredSize(Axis::Horizontal, 100);
        e.SetFlexibleSize(Axis::Horizontal, flexible);
    }
    // Hidden and Badge must take neither width nor spacing. If either did, less than 790 would be
    // left to share.
    Testing::MakeBox(content, "Hidden", {0, 0, 300, 300}).SetActive(false);
    Testing::MakeBox(content, "Badge", {0, 0, 30, 30})
        .AddComponent<Engine::LayoutElement>()
        .SetIgnoreLayout(true);
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    // 1000 - 10 spacing - 200 preferred = 790 shared 1:3.
    const auto rects = ChildRectsFromTop();
    // The row is filled exactly: 297.5 + 10 + 692.5 = 1000.
    EXPECT_NEAR(rects[0].width, 100 + 790 * 0.25f, 1e-3);
    EXPECT_NEAR(rects[1].x, rects[0].width + 10, 1e-3);
    EXPECT_NEAR(rects[1].width, 100 + 790 * 0.75f, 1e-3);
    // Index 3 is the badge, because the hidden child still occupies index 2 in the list.
    EXPECT_NEAR(rects[3].width, 30, 1e-3) << "ignored child keeps its size";
}

TEST_F(LayoutTest, GridPlacesCellsInRowsFromTheUpperLeft) {
    Rt(content).SetSizeDelta({1000, 1000});
    auto& grid = content.AddComponent<Engine::GridLayoutGroup>();
    grid.SetCellSize({300, 100});
    // Spacing applies only between cells, which is why the column count adds one spacing back
    // before dividing. Three columns need 20 + 3 * 300 + 2 * 20 = 960 of the 1000, so the fourth
    // cell wraps to y = 5 + 100 + 10 = 115.
    grid.SetSpacing({20, 10});
    grid.SetPadding({10, 10, 5, 5});
    for (int i = 0; i < 4; ++i) Testing::MakeBox(content, "Cell", {});
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    // (1000 - 20 + 20) / 320 = 3 columns.
    ExpectRects(ChildRectsFromTop(),
                {{10, 5, 300, 100}, {330, 5, 300, 100}, {650, 5, 300, 100}, {10, 115, 300, 100}});
    // The preferred height follows from the two rows, 220, and not from the 1000 the container
    // currently has.
    EXPECT_FLOAT_EQ(grid.GetPreferredSize(Axis::Vertical), 5 + 100 + 10 + 100 + 5);
}

// A group placing its children from code, as app layouts derive them.
struct DiagonalLayout : Engine::LayoutGroup {
    void ComputeLayoutInput(Axis axis) override {
        // The base class runs first on both axes. The placement below happens once, in the
        // horizontal pass, and sets both axes there.
        LayoutGroup::ComputeLayoutInput(axis);
        if (axis != Axis::Horizontal) return;
        float at = 0;
        for (RectTransform* child : GetChildRects()) {
            // Each child moves 50 right and 50 down from the one before. With padding 7 and 3 the
            // corners are (7, 3), (57, 53) and (107, 103), and the 10 x 10 boxes become 50 x 50.
            SetChildAlongAxis(*child, Axis::Horizontal, GetPadding().left + at, 50);
            SetChildAlongAxis(*child, Axis::Vertical, GetPadding().top + at, 50);
            at += 50;
        }
    }
    // Empty because the children are already placed when the layout input is computed.
    void ApplyLayout(Axis) override {}
};

TEST_F(LayoutTest, DerivedGroupUsesPaddingChildRectsAndPlacementAlongAnAxis) {
    Rt(content).SetSizeDelta({1000, 1000});
    auto& layout = content.AddComponent<DiagonalLayout>();
    layout.SetPadding({7, 0, 3, 0});
    for (int i = 0; i < 3; ++i) Testing::MakeBox(content, "Cell", {0, 0, 10, 10});
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    EXPECT_EQ(layout.GetChildRects().size(), 3u);
    ExpectRects(ChildRectsFromTop(), {{7, 3, 50, 50}, {57, 53, 50, 50}, {107, 103, 50, 50}});
}

TEST_F(LayoutTest, TheFrameRebuildsLayoutsMarkedByChanges) {
    RectTransform& rect = Rt(content);
    rect.SetPivot({0, 1});
    auto& group = content.AddComponent<Engine::VerticalLayoutGroup>();
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    group.SetSpacing(10);
    Testing::MakeBox(content, "A", {0, 0, 100, 50});
    // From here on only stepping the frame is used, never RebuildNow, so each new height proves
    // that the change itself marked the layout.
    harness.Step();
    EXPECT_FLOAT_EQ(rect.GetSize().y, 50);

    // Created outside the content and then moved in, so it is the change of parent that has to
    // trigger the rebuild: 50 + 10 + 30 = 90.
    SceneObject& b = Testing::MakeBox(scene.GetRoot(0), "B", {0, 0, 100, 30});
    b.SetParent(&content);
    harness.Step();
    EXPECT_FLOAT_EQ(rect.GetSize().y, 90) << "a child joined";

    RectTransform::Of(*content.Find("A"))->SetSizeDelta({100, 70});
    harness.Step();
    EXPECT_FLOAT_EQ(rect.GetSize().y, 110) << "a child resized";

    // Hiding the child removes its 30 and also the spacing of 10, leaving the 70 of the other one.
    b.SetActive(false);
    harness.Step();
    EXPECT_FLOAT_EQ(rect.GetSize().y, 70) << "a child hidden";
}

TEST_F(LayoutTest, TextsPreferTheirMeasuredSizeAndBadInputStaysFinite) {
    auto& group = content.AddComponent<Engine::VerticalLayoutGroup>();
    // Lets the group use the text's measured height in place of the box's 10.
    group.SetControlChildSize(Axis::Vertical, true);
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    auto& text = Testing::MakeBox(content, "Label", {0, 0, 1000, 10}).AddComponent<Engine::Text>();
    text.SetFontSize(20);
    text.SetText("one line");
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    const float oneLine = Rt(content).GetSize().y;
    EXPECT_GT(oneLine, 0);
    // One word without a space, so it can only fit the width by breaking inside the word.
    text.SetText(std::string(100000, 'w'));
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    EXPECT_GT(Rt(content).GetSize().y, oneLine * 10) << "a long text wraps onto many lines";
    EXPECT_TRUE(std::isfinite(Rt(content).GetSize().y));

    // The exact result for such input is left open; the test requires only a finite height.
    group.SetSpacing(NAN);
    group.SetPadding({-50, -50, -50, -50});
    Engine::LayoutUpdater::RebuildNow(Rt(content));
    EXPECT_TRUE(std::isfinite(Rt(content).GetSize().y));
}

} // namespace
