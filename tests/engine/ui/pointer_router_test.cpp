/*
 * Checks which object receives a pointer's press, drag and release. Events enter either as whole
 * clicks through the UI harness or as separate down, move and up calls on the router, and a frame
 * is stepped before results are read. Buttons, drag handlers and collider handlers append to
 * lists, so the tests see both who was reached and in what order. Sorting order, sibling order,
 * masks and groups decide among UI targets, and 3D colliders get their turn only where no UI is
 * hit.
 */
#include "engine/core/Scene.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/ColliderPointerHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Vector2;

namespace {

struct PointerRouterTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    std::vector<std::string> clicks;

    // A full-screen button on its own canvas, recording its clicks under `name`.
    SceneObject& Screen(const std::string& name, int order) {
        SceneObject& canvas = Testing::MakeCanvas(scene, name, order);
        SceneObject& button = Testing::MakeImageBox(canvas, "Button", {0, 0, 1080, 1920});
        // The name is captured by value, because the handler runs long after this call has
        // returned.
        button.AddComponent<Engine::Button>().OnClick().Add([this, name] { clicks.push_back(name); });
        return canvas;
    }
    Engine::PointerRouter& Router() { return Engine::PointerRouter::Current(); }
};

TEST_F(PointerRouterTest, ClickLandsOnTheHighestSortingOrderOnly) {
    Screen("Home", 5);
    // The highest order is neither the first nor the last one created, so creation order alone
    // could not give the expected result.
    Screen("Sheet", 12);
    Screen("Background", 0);
    ui.ClickAt({500, 500});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Sheet"}));
}

TEST_F(PointerRouterTest, HiddenCanvasesAndNonBlockingGroupsLetTheClickThrough) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*hideTop)(SceneObject& top);
    } cases[] = {
        {"disabled canvas", [](SceneObject& top) { top.GetComponent<Engine::Canvas>()->SetEnabled(false); }},
        {"inactive object", [](SceneObject& top) { top.SetActive(false); }},
        {"group not blocking",
         [](SceneObject& top) { top.AddComponent<Engine::CanvasGroup>().SetBlocksTouches(false); }},
        {"disabled graphic",
         [](SceneObject& top) { top.Find("Button")->GetComponent<Engine::Image>()->SetEnabled(false); }},
        {"not a raycast target",
         [](SceneObject& top) {
             top.Find("Button")->GetComponent<Engine::Image>()->SetRaycastTarget(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::Harness local;
        Testing::UiHarness localUi{local};
        Engine::Scene& s = local.EmptyScene("Ui");
        std::vector<std::string> got;
        // Both buttons fill the screen, so the lower one can be reached only if the upper canvas
        // lets the click through.
        for (auto [name, order] : {std::pair{"Below", 1}, std::pair{"Top", 9}}) {
            SceneObject& canvas = Testing::MakeCanvas(s, name, order);
            SceneObject& b = Testing::MakeImageBox(canvas, "Button", {0, 0, 1080, 1920});
            // The name is copied into a new variable because, before C++20, a lambda cannot
            // capture a structured binding directly.
            b.AddComponent<Engine::Button>().OnClick().Add(
                [&got, n = std::string(name)] { got.push_back(n); });
        }
        // Applied after both canvases are complete, so the case differs from a normal stack only
        // by this one change.
        c.hideTop(*s.Find("Top"));
        localUi.ClickAt({540, 960});
        EXPECT_EQ(got, (std::vector<std::string>{"Below"}));
    }
}

TEST_F(PointerRouterTest, WithinACanvasTheLaterSiblingIsOnTopAndNestedCanvasesCanOverride) {
    SceneObject& canvas = Testing::MakeCanvas(scene, "Main", 0);
    for (const char* name : {"first", "second"}) {
        SceneObject& b = Testing::MakeImageBox(canvas, name, {0, 0, 500, 500});
        b.AddComponent<Engine::Button>().OnClick().Add([this, name] { clicks.push_back(name); });
    }
    ui.ClickAt({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"second"}));

    // Order 3 lifts the first button above its sibling, which is still drawn with the parent
    // canvas at order 0. The list keeps the earlier click, hence two entries.
    auto& nested = canvas.Find("first")->AddComponent<Engine::Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(3);
    ui.ClickAt({100, 100});
    EXPECT_EQ(clicks, (std::vector<std::string>{"second", "first"}));
}

TEST_F(PointerRouterTest, AClickNeedsPressAndReleaseOnTheSameTargetWithoutADrag) {
    SceneObject& canvas = Testing::MakeCanvas(scene, "Main", 0);
    for (auto [name, x] : {std::pair{"left", 0.0f}, std::pair{"right", 500.0f}}) {
        SceneObject& b = Testing::MakeImageBox(canvas, name, {x, 0, 400, 400});
        b.AddComponent<Engine::Button>().OnClick().Add(
            [this, n = std::string(name)] { clicks.push_back(n); });
    }
    // The left button covers x 0 to 400 and the right one 500 to 900, so the press and the release
    // land on different buttons and neither is clicked.
    Router().PointerDown(0, {100, 100});
    Router().PointerUp(0, {600, 100});
    harness.Step();
    EXPECT_TRUE(clicks.empty()) << "released on another button";

    Router().PointerDown(0, {100, 100});
    // A movement of about 6.4 px, which must still count as a click.
    Router().PointerMove(0, {105, 104}); // within the drag threshold
    Router().PointerUp(0, {105, 104});
    harness.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));

    auto& button = *canvas.Find("left")->GetComponent<Engine::Button>();
    button.SetInteractable(false);
    ui.ClickAt({100, 100});
    EXPECT_EQ(clicks.size(), 1u) << "not interactable";
    // Enabled again so that the next refusal can come only from the group.
    button.SetInteractable(true);
    canvas.AddComponent<Engine::CanvasGroup>().SetInteractable(false);
    ui.ClickAt({100, 100});
    EXPECT_EQ(clicks.size(), 1u) << "group not interactable";
}

// Notes each drag callback in order, so one comparison covers the whole sequence.
struct DragRecorder : Engine::Component, Engine::DragHandler {
    std::vector<std::string> steps;
    void OnPotentialDrag(const Engine::PointerEvent&) override { steps.push_back("potential"); }
    void OnDragBegin(const Engine::PointerEvent&) override { steps.push_back("begin"); }
    void OnDrag(const Engine::PointerEvent&) override { steps.push_back("drag"); }
    void OnDragEnd(const Engine::PointerEvent&) override { steps.push_back("end"); }
};

TEST_F(PointerRouterTest, DragsStartPastTheThresholdAndSuppressTheClick) {
    SceneObject& canvas = Testing::MakeCanvas(scene, "Main", 0);
    SceneObject& area = Testing::MakeBox(canvas, "Area", {0, 0, 1080, 1920});
    auto& drags = area.AddComponent<DragRecorder>();
    area.AddComponent<Engine::Button>().OnClick().Add([this] { clicks.push_back("area"); });
    Testing::MakeImageBox(area, "Row", {0, 0, 1080, 200}); // the hit graphic is a child without handlers
    Router().PointerDown(0, {100, 100});
    // Five pixels stay within the threshold, so this move adds no step.
    Router().PointerMove(0, {100, 105});
    // Crossing the threshold gives both "begin" and the first "drag" in the same move; the next
    // move adds only a "drag".
    Router().PointerMove(0, {100, 150});
    Router().PointerMove(0, {100, 180});
    Router().PointerUp(0, {100, 180});
    harness.Step();
    EXPECT_EQ(drags.steps, (std::vector<std::string>{"potential", "begin", "drag", "drag", "end"}));
    // The release is still over the area that was pressed, so only the drag explains the missing
    // click.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRouterTest, MasksClipThePointerToTheirRectangle) {
    SceneObject& canvas = Testing::MakeCanvas(scene, "Main", 0);
    SceneObject& viewport = Testing::MakeBox(canvas, "Viewport", {0, 0, 500, 500});
    viewport.AddComponent<Engine::Mask>();
    // The item spans y 400 to 700 but the viewport ends at 500. The point at y 600 is inside the
    // item and clipped away, while y 450 lies inside both.
    SceneObject& item = Testing::MakeImageBox(viewport, "Item", {0, 400, 500, 300});
    item.AddComponent<Engine::Button>().OnClick().Add([this] { clicks.push_back("item"); });
    ui.ClickAt({100, 600});
    EXPECT_TRUE(clicks.empty()) << "outside the mask";
    ui.ClickAt({100, 450});
    EXPECT_EQ(clicks, (std::vector<std::string>{"item"}));
}

TEST_F(PointerRouterTest, PrimaryPointerStateAndOverUiLastOneFrame) {
    SceneObject& canvas = Testing::MakeCanvas(scene, "Main", 0);
    Testing::MakeImageBox(canvas, "Panel", {0, 0, 500, 500});
    Router().PointerDown(0, {100, 100});
    harness.Step();
    EXPECT_TRUE(Router().WasPrimaryPressedThisFrame());
    EXPECT_TRUE(Router().IsPrimaryDown());
    EXPECT_TRUE(Router().IsPointerOverUI());
    // A second frame without new events clears the pressed flag.
    harness.Step();
    EXPECT_FALSE(Router().WasPrimaryPressedThisFrame());
    // The panel ends at 500, so the pointer is released off the UI and the over-UI state must
    // follow the new position.
    Router().PointerMove(0, {800, 800});
    Router().PointerUp(0, {800, 800});
    harness.Step();
    EXPECT_TRUE(Router().WasPrimaryReleasedThisFrame());
    EXPECT_FALSE(Router().IsPrimaryDown());
    EXPECT_FALSE(Router().IsPointerOverUI());
    EXPECT_EQ(Router().GetPrimaryPosition(), (Vector2{800, 800}));
}

TEST_F(PointerRouterTest, PointersOutsideTheWindowOrNotANumberHitNothing) {
    // The button fills the screen, so a bad position that was wrongly accepted or pulled back
    // inside would show up as a click.
    Screen("Home", 0);
    for (Vector2 p : {Vector2{-10, 50}, Vector2{50, 5000}, Vector2{1e30f, -1e30f}, Vector2{NAN, 10}}) {
        Router().PointerDown(0, p);
        // The move is invalid as well, so a pointer that goes bad between press and release is
        // covered.
        Router().PointerMove(0, {NAN, NAN});
        Router().PointerUp(0, p);
        harness.Step();
    }
    Router().PointerUp(3, {10, 10}); // never pressed
    harness.Step();
    EXPECT_TRUE(clicks.empty());
}

struct ColliderRecorder : Engine::Component, Engine::ColliderPointerHandler {
    std::vector<std::string> steps;
    void OnColliderPress() override { steps.push_back("press"); }
    // The flag is true when the release lands on the collider that was pressed.
    void OnColliderRelease(bool same) override { steps.push_back(same ? "release-on" : "release-off"); }
};

TEST_F(PointerRouterTest, CollidersArePressedThroughTheActiveCameraWhenNotOverUi) {
    SceneObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.AddComponent<Engine::Camera>();
    SceneObject& box = scene.CreateObject("Box");
    // The camera keeps its initial placement, and a click in the middle of the screen meets the
    // box 10 units along z.
    box.GetTransform().SetPosition({0, 0, 10});
    box.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
    auto& recorder = box.AddComponent<ColliderRecorder>();
    const Vector2 centre{540, 960};

    ui.ClickAt(centre);
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"press", "release-on"}));

    // The collider that was pressed is told of the release even when the pointer has left it.
    Router().PointerDown(0, centre);
    Router().PointerUp(0, {10, 10});
    harness.Step();
    EXPECT_EQ(recorder.steps.back(), "release-off");

    recorder.steps.clear();
    ui.ClickAt({10, 10});
    EXPECT_TRUE(recorder.steps.empty()) << "the ray misses the box";

    // A full-screen button now covers the box: it takes the click and the collider hears nothing.
    Screen("Overlay", 0);
    ui.ClickAt(centre);
    EXPECT_TRUE(recorder.steps.empty()) << "the UI is in front";
    EXPECT_EQ(clicks.size(), 1u);

    // The overlay is hidden first, so that only the disabled camera can keep the click from the
    // box.
    scene.Find("Overlay")->SetActive(false);
    cameraObject.GetComponent<Engine::Camera>()->SetEnabled(false);
    ui.ClickAt(centre);
    EXPECT_TRUE(recorder.steps.empty()) << "no active camera";
}

} // namespace
