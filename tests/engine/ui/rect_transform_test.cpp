/*
 * Checks how a rectangle's anchors, pivot, position and size combine with its parent into a world
 * rectangle, and how parent and canvas changes carry through. Most tests start from one box inside
 * a canvas that has the screen's size, so expected values can be worked out by hand in pixels.
 * World rectangles are compared through ExpectRect, which allows for rounding. The scaler test
 * also changes the screen size and steps the harness before it reads results.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Rect;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

// Members are initialised in declaration order, and each one uses the one above it: the scene
// needs the harness, the canvas the scene, the parent the canvas. Reordering them would read
// unbound references.
struct RectTransformTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    SceneObject& parent = Testing::MakeBox(canvas, "Parent", {100, 200, 400, 300});
};

// Compares field by field, so a failure names the coordinate that is off. A NaN fails too, because
// its difference is not within the tolerance.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
    EXPECT_NEAR(actual.width, expected.width, 1e-3);
    EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInPixels) {
    ExpectRect(RectTransform::Of(canvas)->GetWorldRect(), {0, 0, 1080, 1920});
    ExpectRect(RectTransform::Of(parent)->GetWorldRect(), {100, 200, 400, 300});
}

struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect world;
};

// The anchors pick a point or span of the parent, the position offsets it, and the pivot says
// which part of the child lands there. For "right pivot" the anchor is (500, 200), the offset
// gives (495, 205), and a pivot x of 1 takes off the whole width of 50: x 445. With spread anchors
// the size is added to the span: 400 - 20 = 380 wide in the stretched case.
TEST_F(RectTransformTest, AnchorsPivotPositionAndSizeGiveTheWorldRectangle) {
    // The parent spans x 100..500, y 200..500.
    const Placement cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 325, 100, 50}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {110, 430, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 440, 400, 60}},
        {"right pivot", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}, {445, 205, 50, 50}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& child = RectTransform::CreateObject(c.name, &parent);
        RectTransform& rect = *RectTransform::Of(child);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.GetWorldRect(), c.world);
    }
}

// The parent grows from 400 to 600 wide with its lower-left corner fixed, so its top-right corner
// moves to (700, 500). The pinned grandchild hangs from that corner by its own, giving 700 - 10
// and 500 - 10.
TEST_F(RectTransformTest, ResizingTheParentMovesAndStretchesTheChildren) {
    SceneObject& child = RectTransform::CreateObject("child", &parent);
    RectTransform& rect = *RectTransform::Of(child);
    rect.Stretch();
    SceneObject& pinned = RectTransform::CreateObject("pinned", &child);
    RectTransform& pin = *RectTransform::Of(pinned);
    pin.SetAnchors({1, 1}, {1, 1});
    pin.SetPivot({1, 1});
    pin.SetSizeDelta({10, 10});
    RectTransform::Of(parent)->SetSizeDelta({600, 300});
    ExpectRect(rect.GetWorldRect(), {100, 200, 600, 300});
    ExpectRect(pin.GetWorldRect(), {690, 490, 10, 10});
}

TEST_F(RectTransformTest, MovingTheLocalPositionUpdatesTheAnchoredPosition) {
    RectTransform& rect = *RectTransform::Of(parent);
    rect.SetLocalPosition(rect.GetLocalPosition() + Engine::Vector3{30, -10, 0});
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2{130, 190}));
}

// The plain SetParent keeps the anchored (10, 10), so the child jumps to 600 + 10. Passing true
// keeps the world position instead, and the anchored position is recomputed: 610 - 100 and 610 -
// 200.
TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPlacementOrTheWorldPosition) {
    SceneObject& other = Testing::MakeBox(canvas, "Other", {600, 600, 200, 200});
    SceneObject& child = Testing::MakeBox(parent, "child", {10, 10, 20, 20});
    child.SetParent(&other);
    ExpectRect(RectTransform::Of(child)->GetWorldRect(), {610, 610, 20, 20});
    child.GetTransform().SetParent(&parent.GetTransform(), true);
    ExpectRect(RectTransform::Of(child)->GetWorldRect(), {610, 610, 20, 20});
    EXPECT_EQ(RectTransform::Of(child)->GetAnchoredPosition(), (Vector2{510, 410}));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
    const RectTransform& rect = *RectTransform::Of(parent);
    EXPECT_EQ(rect.ScreenToLocalPoint({100, 200}), (Vector2{0, 0})); // pivot at the lower-left corner
    EXPECT_EQ(rect.LocalToWorldPoint({400, 300}), (Vector2{500, 500}));
    EXPECT_TRUE(rect.ContainsScreenPoint({499, 499}));
    EXPECT_FALSE(rect.ContainsScreenPoint({501, 300}));
}

// One bad component rejects the whole vector: the 5 beside the NaN and the 1 beside the infinity
// must not be stored either.
TEST_F(RectTransformTest, BadValuesAreIgnoredAndNegativeSizesContainNothing) {
    RectTransform& rect = *RectTransform::Of(parent);
    rect.SetAnchoredPosition({NAN, 5});
    rect.SetSizeDelta({INFINITY, 1});
    rect.SetPivot({0, NAN});
    rect.SetSizeAlong(Engine::Axis::Horizontal, NAN);
    ExpectRect(rect.GetWorldRect(), {100, 200, 400, 300});
    EXPECT_FALSE(rect.ContainsScreenPoint({NAN, NAN}));
    // With the pivot on the left, a width of -50 reaches from x 100 back to 50. Neither a point in
    // that span nor one on its edge counts as inside.
    rect.SetSizeDelta({-50, 100});
    EXPECT_LT(rect.GetRect().width, 0);
    EXPECT_FALSE(rect.ContainsScreenPoint({90, 250}));
    EXPECT_FALSE(rect.ContainsScreenPoint({100, 250}));
}

// Both 540 / 1080 and 960 / 1920 give 0.5, so the first result does not depend on which side is
// matched. The canvas keeps its size in reference units while world rectangles halve.
TEST_F(RectTransformTest, ScalerFitsTheReferenceResolutionToTheScreen) {
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    Engine::UiSystem::Current()->SetScreenSize({540, 960});
    harness.Step();
    const auto& c = *canvas.GetComponent<Engine::Canvas>();
    EXPECT_FLOAT_EQ(c.GetScaleFactor(), 0.5f);
    EXPECT_EQ(RectTransform::Of(canvas)->GetSize(), (Vector2{1080, 1920}));
    ExpectRect(RectTransform::Of(parent)->GetWorldRect(), {50, 100, 200, 150});

    // Matched on height, the scale stays 960 / 1920 = 0.5, and the canvas widens to 1080 / 0.5 =
    // 2160 units.
    scaler.SetMatchWidthOrHeight(1);
    Engine::UiSystem::Current()->SetScreenSize({1080, 960}); // wide screen, matched on height
    harness.Step();
    EXPECT_FLOAT_EQ(c.GetScaleFactor(), 0.5f);
    EXPECT_EQ(RectTransform::Of(canvas)->GetSize(), (Vector2{2160, 1920}));

    scaler.SetEnabled(false);
    Engine::UiSystem::Current()->SetScreenSize({1080, 1920});
    harness.Step();
    EXPECT_FLOAT_EQ(c.GetScaleFactor(), 0.5f) << "a disabled scaler keeps the last scale";
}

} // namespace
