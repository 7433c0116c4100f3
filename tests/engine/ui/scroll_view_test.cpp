/*
 * Checks plain, recycling and paged scroll views inside a viewport of 1000 by 1000. The fixtures
 * build on one another: ScrollTest makes any kind of view over a content rectangle, and the
 * recycling and paged fixtures fill such a view with cells or pages. Tests then scroll by
 * normalised position or by simulated drags, advance the harness so that movement can settle, and
 * read the content's anchored position.
 */
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollCellReceiver.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// The harness comes first because the pointer driver, scene and canvas are initialised from it, in
// this order. Derived fixtures call MakeView in their own member initialisers, which works because
// the base is complete by then.
struct ScrollTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");

    // A 1000 x 1000 viewport with its content as a child.
    template <class View> View& MakeView(Vector2 contentSize) {
        SceneObject& viewport = Testing::MakeImageBox(canvas, "View", {0, 0, 1000, 1000});
        viewport.AddComponent<Engine::Mask>();
        SceneObject& content = RectTransform::CreateObject("Content", &viewport);
        RectTransform& rect = *RectTransform::Of(content);
        // Anchor and pivot both sit at the top-left corner, so an anchored position of (0, 0)
        // shows the content's top-left. Scrolling right makes x negative and scrolling down makes
        // y positive.
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta(contentSize);
        auto& view = viewport.AddComponent<View>();
        view.SetContent(&rect);
        return view;
    }
};

// The travel is content minus viewport: 2000 across and 4000 down. Vertical positions count from
// the bottom, so y = (1 - 0.75) * 4000 = 1000 in the last case, while x = -0.25 * 2000 = -500.
TEST_F(ScrollTest, NormalisedPositionsMapToContentPositionsOnBothAxes) {
    auto& view = MakeView<Engine::ScrollRect>({3000, 5000});
    RectTransform& content = *view.GetContent();
    struct Case {
        Vector2 normalised, anchored;
    } cases[] = {
        {{0, 1}, {0, 0}},        // left and top edges shown
        {{1, 0}, {-2000, 4000}}, // right and bottom edges
        {{0.5f, 0.5f}, {-1000, 2000}},
        {{0.25f, 0.75f}, {-500, 1000}},
    };
    for (const Case& c : cases) {
        view.SetNormalizedPosition(c.normalised);
        EXPECT_NEAR(content.GetAnchoredPosition().x, c.anchored.x, 1e-2);
        EXPECT_NEAR(content.GetAnchoredPosition().y, c.anchored.y, 1e-2);
        EXPECT_NEAR(view.GetHorizontalNormalizedPosition(), c.normalised.x, 1e-4);
        EXPECT_NEAR(view.GetVerticalNormalizedPosition(), c.normalised.y, 1e-4);
    }
    // The last case left the vertical position at 0.75, and that value must survive.
    view.SetNormalizedPosition({NAN, NAN});
    EXPECT_NEAR(view.GetVerticalNormalizedPosition(), 0.75f, 1e-4) << "NaN is ignored";
}

TEST_F(ScrollTest, DraggingMovesTheContentAndItSpringsBackPastTheEdge) {
    auto& view = MakeView<Engine::ScrollRect>({1000, 5000});
    view.SetHorizontal(false);
    RectTransform& content = *view.GetContent();
    ui.Drag(*scene.Find("Canvas/View"), {300, 600}, 6);
    EXPECT_NEAR(content.GetAnchoredPosition().x, 0, 1e-3) << "not a horizontal view";
    EXPECT_GT(content.GetAnchoredPosition().y, 500) << "dragged up by about the pointer's movement";
    harness.Advance(3);
    const float settled = content.GetAnchoredPosition().y;
    EXPECT_GT(settled, 600) << "inertia carries it on";
    // 4000 is the end of the travel, 5000 - 1000, so inertia may carry the content up to the edge
    // but not leave it beyond.
    EXPECT_LE(settled, 4000 + 1e-3);

    // Position 1 is the top, y = 0, so the next downward drag pulls past the edge at once.
    view.SetVerticalNormalizedPosition(1);
    ui.Drag(*scene.Find("Canvas/View"), {0, -400}, 4);
    EXPECT_LT(content.GetAnchoredPosition().y, 0) << "pulled past the top";
    EXPECT_GT(content.GetAnchoredPosition().y, -400) << "with resistance";
    harness.Advance(2);
    EXPECT_NEAR(content.GetAnchoredPosition().y, 0, 0.5) << "springs back to the edge";
}

// Hands drags across its own axis to the scroll views above it, as nested views do.
struct NestedScroll : Engine::ScrollRect {
    bool routeToParent = false;
    // Starts at the parent, so this view does not hand a drag back to itself. Handlers come
    // nearest first, and all of them up to the root get the event, not just the first one found.
    std::vector<Engine::DragHandler*> Ancestors() {
        std::vector<Engine::DragHandler*> out;
        for (SceneObject* o = GetSceneObject().GetParent(); o; o = o->GetParent())
            for (auto* h : o->GetComponents<Engine::DragHandler>()) out.push_back(h);
        return out;
    }
    // The direction is judged once, from the press position to where the drag began, and kept
    // until the end, so that one handler set sees the whole gesture. A drag of (-700, 20) on a
    // vertical view goes to the ancestors; an exact diagonal stays here.
    void OnDragBegin(const Engine::PointerEvent& e) override {
        const Vector2 d = e.position - e.pressPosition;
        routeToParent = !GetHorizontal() && std::fabs(d.x) > std::fabs(d.y);
        if (!routeToParent) return ScrollRect::OnDragBegin(e);
        for (auto* h : Ancestors()) h->OnDragBegin(e);
    }
    void OnDrag(const Engine::PointerEvent& e) override {
        if (!routeToParent) return ScrollRect::OnDrag(e);
        for (auto* h : Ancestors()) h->OnDrag(e);
    }
    void OnDragEnd(const Engine::PointerEvent& e) override {
        if (!routeToParent)
            ScrollRect::OnDragEnd(e);
        else
            for (auto* h : Ancestors()) h->OnDragEnd(e);
        // Cleared after the end has been passed on, since the branch above still needs it.
        routeToParent = false;
    }
};

// The inner view sits inside a page of the outer one, which makes the outer view one of its
// ancestors. The drag of 700 is more than half a page of 1000, enough to turn it.
TEST_F(ScrollTest, ADerivedViewCanHandCrossAxisDragsToItsAncestors) {
    auto& outer = MakeView<Engine::PagedScrollView>({0, 0});
    SceneObject& page = Testing::MakeBox(canvas, "Page", {});
    outer.AddPage(page);
    outer.AddPage(Testing::MakeBox(canvas, "Page2", {}));
    SceneObject& innerView = Testing::MakeImageBox(page, "Inner", {0, 0, 1000, 1000});
    SceneObject& innerContent = Testing::MakeBox(innerView, "Content", {0, -2000, 1000, 3000});
    auto& inner = innerView.AddComponent<NestedScroll>();
    inner.SetHorizontal(false);
    inner.SetContent(RectTransform::Of(innerContent));
    harness.Step();

    ui.Drag(innerView, {-700, 20}, 6);
    harness.Advance(1);
    EXPECT_EQ(outer.GetCurrentPage(), 1) << "the horizontal drag turned the outer page";
    EXPECT_NEAR(RectTransform::Of(innerContent)->GetAnchoredPosition().y, -2000, 1e-3)
        << "the inner view did not move";
}

// Counts the binds of its cell by index.
struct CellCounter : Engine::Component, Engine::ScrollCellReceiver {
    std::map<int, int>* binds = nullptr;
    int index = -1;
    void ScrollCellIndex(int i) override {
        index = i;
        ++(*binds)[i];
    }
};

struct RecyclingTest : ScrollTest {
    std::map<int, int> binds;
    Engine::RecyclingScrollView& view = MakeView<Engine::RecyclingScrollView>({1000, 0});
    // The last argument gives the cell's root a RectTransform, which the builder relies on when it
    // dereferences RectTransform::Of(root).
    RecyclingTest() {
        view.SetCellTemplate(Engine::Template(
            "Cell",
            [this](SceneObject& root) {
                RectTransform::Of(root)->SetSizeDelta({1000, 100});
                root.AddComponent<CellCounter>().binds = &binds;
            },
            [] { return std::make_unique<RectTransform>(); }));
        view.SetTotalCount(800);
    }
};

TEST_F(RecyclingTest, KeepsOnlyTheVisibleCellsAndBindsEachOncePerRefill) {
    // Binds made while the fixture set the count are dropped, so the counts below belong to this
    // refill alone.
    binds.clear();
    view.RefillCells();
    // 1000 / 100: rows 0..10 touch the viewport.
    EXPECT_LE(view.GetCellCount(), 10u + 2u);
    std::set<int> seen;
    for (auto [index, count] : binds) {
        EXPECT_EQ(count, 1) << "row " << index;
        seen.insert(index);
    }
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_GE(*seen.rbegin(), 9);
    EXPECT_LE(*seen.rbegin(), 10);
    SceneObject* row3 = view.GetCellAt(3);
    ASSERT_NE(row3, nullptr);
    // Row 3 has its top 300 below the viewport's top and its lower edge 400 below, and y is
    // measured to the lower edge.
    EXPECT_NEAR(RectTransform::Of(*row3)->GetWorldRect().y, 1000 - 400, 1e-3);
    EXPECT_NE(row3->GetComponent<Engine::ListCell>(), nullptr)
        << "a renderer may leave rows out of sight unwalked";

    // The last step is 49 / 49, which lands exactly on the bottom. The travel is 80000 - 1000, so
    // each step jumps about 1612 units, more than a viewport, and no row stays in sight from one
    // step to the next.
    for (int step = 0; step < 50; ++step) view.SetVerticalNormalizedPosition(1 - step / 49.0f);
    EXPECT_LE(view.GetCellCount(), 12u) << "scrolling reuses cells";
    EXPECT_NE(view.GetCellAt(799), nullptr);
    EXPECT_EQ(view.GetCellAt(799)->GetComponent<CellCounter>()->index, 799);

    binds.clear();
    view.RefillCells();
    EXPECT_EQ(binds.begin()->first, 0) << "refill starts from the first cell";
    for (auto [index, count] : binds) EXPECT_EQ(count, 1) << "row " << index;
}

// Lowering the count must drop row 3 at once, without a refill. A negative count is stored as 0.
TEST_F(RecyclingTest, ShrinkingTheCountDropsRowsPastTheEnd) {
    view.RefillCells();
    view.SetTotalCount(3);
    EXPECT_NE(view.GetCellAt(2), nullptr);
    EXPECT_EQ(view.GetCellAt(3), nullptr);
    view.SetTotalCount(0);
    view.RefillCells();
    EXPECT_EQ(view.GetCellAt(0), nullptr);
    view.SetTotalCount(-5);
    EXPECT_EQ(view.GetTotalCount(), 0);
}

// The listener is added after the pages, so changes holds what the tests cause and nothing from
// the set-up.
struct PagedTest : ScrollTest {
    Engine::PagedScrollView& view = MakeView<Engine::PagedScrollView>({0, 0});
    std::vector<int> changes;
    PagedTest() {
        for (int i = 0; i < 4; ++i)
            view.AddPage(Testing::MakeImageBox(canvas, "Page" + std::to_string(i), {}));
        view.OnPageChanged().Add([this](int page) { changes.push_back(page); });
        harness.Step();
    }
};

// Each drag starts from the page where the one before it settled. From page 1, -1400 reaches 2400
// and snaps to page 2; from there 400 reaches 1600 and returns to page 2, while 600 reaches 1400
// and gives page 1. Long drags stop at the first or last page.
TEST_F(PagedTest, ReleasedDragsSnapToTheNearestPage) {
    struct Case {
        float dragX;
        int page;
    } cases[] = {{-300, 0}, {-700, 1}, {-1400, 2}, {400, 2}, {600, 1}, {-5000, 3}, {3000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragX);
        ui.Drag(*scene.Find("Canvas/View"), {c.dragX, 0}, 5);
        harness.Advance(1.5);
        EXPECT_EQ(view.GetCurrentPage(), c.page);
        EXPECT_FALSE(view.IsSnapping());
        EXPECT_NEAR(view.GetContent()->GetAnchoredPosition().x, -1000.0f * c.page, 1e-3);
    }
    // Five entries for seven drags: the two that fall back to their starting page report nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 3, 0}));
}

// GoToPage takes effect without advancing time, and 99 is clamped to the last page. Removing the
// pages returns them in order and without a parent, and the reset to page 0 is reported like any
// other change.
TEST_F(PagedTest, PagesCanBeVisitedListedAndHandedBack) {
    view.GoToPage(2);
    EXPECT_EQ(view.GetCurrentPage(), 2);
    EXPECT_NEAR(RectTransform::Of(*view.GetPages()[2])->GetWorldRect().x, 0, 1e-3);
    view.GoToPage(99);
    EXPECT_EQ(view.GetCurrentPage(), 3);
    EXPECT_EQ(view.GetPages()[1]->GetName(), "Page1");
    const std::vector<SceneObject*> removed = view.RemoveAllPages();
    ASSERT_EQ(removed.size(), 4u);
    EXPECT_EQ(removed[0]->GetName(), "Page0");
    EXPECT_EQ(removed[0]->GetParent(), nullptr);
    EXPECT_EQ(view.GetPageCount(), 0);
    EXPECT_EQ(view.GetCurrentPage(), 0);
    EXPECT_EQ(changes, (std::vector<int>{2, 3, 0}));
}

} // namespace
