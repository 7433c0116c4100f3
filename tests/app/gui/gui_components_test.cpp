/*
 * Tests the reusable GUI components by building small scenes in code, driving them through a
 * harness and comparing geometry, text, colours and logs with worked-out values. The fixture
 * supplies the harness, an empty scene and a canvas, and its helpers build rectangles, accordions
 * and scroll views of known sizes. A test usually attaches its components, calls Step so that they
 * start up, acts on them, and uses Step or Advance again before reading anything that changes over
 * several frames. Components that act as soon as they wake are built under an inactive object,
 * which is activated once their fields are set.
 */
#include "app/gui/Components/ButtonFX.h"
#include "app/gui/Components/CopySize.h"
#include "app/gui/Components/GuiAccordion.h"
#include "app/gui/Components/GuiAccordionGroup.h"
#include "app/gui/Components/Loader/Custom/CircleLoader.h"
#include "app/gui/Components/PaginationController.h"
#include "app/gui/Components/ScrollRectExtensions.h"
#include "app/gui/Components/ScrollViewHandler.h"
#include "app/gui/Components/ToggleButton.h"
#include "app/gui/Components/ToggleFeedback.h"
#include "app/gui/Helpers/FlexibleGridLayout.h"
#include "app/gui/Helpers/ScrollRectEx.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vector2;

// The members are initialised in the order they are declared and each uses the one before it, so
// the harness has to stay first and the canvas last. Centred is public and static so that
// MakeScrollView, outside the fixture, can use it too.
struct GuiComponentsTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");

    // A centred rectangle of the given size and offset from its parent's centre.
    static SceneObject& Centred(const char* name, SceneObject& parent, Vector2 size, Vector2 position = {}) {
        // The size delta is taken as the size itself, which holds only while the rectangle's two
        // anchors coincide. The helper relies on CreateObject giving such anchors and sets none of
        // its own.
        SceneObject& o = RectTransform::CreateObject(name, &parent);
        RectTransform& rect = *RectTransform::Of(o);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return o;
    }
    static float Height(const SceneObject& o) { return RectTransform::Of(o)->GetSize().y; }
    // Degrees are expected between 0 and 360, so a turn of 45 degrees clockwise from zero reads as
    // 315 and not as -45.
    static float ZAngle(const SceneObject& o) { return o.GetTransform().GetLocalEulerAngles().z; }

    // An accordion with a 100-high header and a 300-high body, wired before it comes to life.
    Gui::Components::GuiAccordion& MakeAccordion(const char* name, SceneObject& parent) {
        // The root takes its closed height, 100, from the header. The body is a child of the same
        // root, so opening has to grow the root to 100 + 300 = 400.
        SceneObject& root = Centred(name, parent, {600, 100});
        // The root stays inactive so that the accordion cannot wake before its button, body and
        // icon are assigned. The caller has to activate it.
        root.SetActive(false);
        SceneObject& header = Centred("Header", root, {600, 100});
        SceneObject& icon = Centred("Icon", header, {40, 40});
        // An angle of 30 is neither the open angle nor the animated closed angle, so a test can
        // tell an untouched icon from one that was turned back.
        icon.GetTransform().SetLocalEulerAngles({0, 0, 30});
        auto& accordion = root.AddComponent<Gui::Components::GuiAccordion>();
        accordion.headerButton = &header.AddComponent<Engine::Button>();
        accordion.body = RectTransform::Of(Centred("Body", root, {600, 300}));
        accordion.iconToRotate = RectTransform::Of(icon);
        return accordion;
    }
};

TEST_F(GuiComponentsTest, OpeningOneAccordionOfAGroupClosesTheOneThatWasOpen) {
    SceneObject& group = Centred("Group", canvas, {600, 1200});
    // The group is kept inactive while it is filled, so both accordions are already its children
    // when the group component wakes.
    group.SetActive(false);
    auto& first = MakeAccordion("First", group);
    auto& second = MakeAccordion("Second", group);
    // This only sets the accordions' own active flags. They come to life with their parent, when
    // the group is activated below.
    first.GetSceneObject().SetActive(true);
    second.GetSceneObject().SetActive(true);
    group.AddComponent<Gui::Components::GuiAccordionGroup>();
    group.SetActive(true);
    harness.Step();
    SceneObject& firstIcon = *first.GetSceneObject().Find("Header/Icon");
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FLOAT_EQ(Height(first.GetSceneObject()), 100);
    EXPECT_NEAR(ZAngle(firstIcon), 30, 1e-3) << "closing without animation leaves the icon as authored";

    // One click opens the first accordion, and 0.6 seconds is enough for its animation to end. The
    // root grows to 400 and the icon reaches 315. That angle is absolute: a turn of -45 from the
    // authored 30 would have given 345.
    first.headerButton->Click();
    harness.Advance(0.6);
    EXPECT_TRUE(first.IsOpen());
    EXPECT_NEAR(Height(first.GetSceneObject()), 400, 1e-3);
    EXPECT_NEAR(ZAngle(firstIcon), 315, 1e-3);

    // Only the second header is clicked, so the first accordion can have closed only through the
    // group. This close is animated and takes the icon to 0, not back to the authored 30.
    second.headerButton->Click();
    harness.Advance(0.6);
    EXPECT_TRUE(second.IsOpen());
    EXPECT_FALSE(first.IsOpen());
    EXPECT_NEAR(Height(first.GetSceneObject()), 100, 1e-3);
    EXPECT_NEAR(Height(second.GetSceneObject()), 400, 1e-3);
    EXPECT_NEAR(ZAngle(firstIcon), 0, 1e-3);

    // Clicking the header of the open accordion closes it, so a group may have no accordion open
    // at all.
    second.headerButton->Click();
    harness.Advance(0.6);
    EXPECT_FALSE(second.IsOpen());
    EXPECT_NEAR(Height(second.GetSceneObject()), 100, 1e-3);
}

TEST_F(GuiComponentsTest, AToggleButtonStartsByRaisingOffWhateverItsState) {
    SceneObject& object = Centred("Toggle", canvas, {100, 100});
    auto& toggle = object.AddComponent<Gui::Components::ToggleButton>();
    std::vector<bool> values;
    int ons = 0, offs = 0;
    toggle.OnValueChanged.Add([&values](bool on) { values.push_back(on); });
    toggle.OnIsOn.Add([&ons] { ++ons; });
    toggle.OnIsOff.Add([&offs] { ++offs; });
    // This comes before the first Step, so the true is recorded first and the false raised at the
    // start comes second.
    toggle.ChangeState(true);
    harness.Step();
    EXPECT_EQ(values, (std::vector<bool>{true, false}));

    // The false raised at the start did not switch the toggle off. Had it done so, this first
    // click would have given true; instead the first click leaves false and the second gives true.
    toggle.OnPointerClick({});
    EXPECT_EQ(values.back(), false);
    toggle.OnPointerClick({});
    EXPECT_EQ(values.back(), true);
    EXPECT_EQ(ons, 2);
    // OnIsOff has run once over the whole sequence, although false was the last value both after
    // the start and after the first click.
    EXPECT_EQ(offs, 1);
    // The lookup gives null while the object has no button and finds one added later, so an early
    // miss must not be remembered.
    EXPECT_EQ(toggle.GetButton(), nullptr);
    auto& button = object.AddComponent<Engine::Button>();
    EXPECT_EQ(toggle.GetButton(), &button);
}

TEST_F(GuiComponentsTest, ToggleFeedbackShowsTheToggleInTheTextsStyle) {
    SceneObject& object = Centred("Chip", canvas, {200, 80});
    auto& toggle = object.AddComponent<Engine::Toggle>();
    // The toggle is switched on before the feedback exists, so the feedback has to read the
    // current state when it starts and cannot wait for a change.
    toggle.SetOn(true);
    auto& label = object.AddComponent<Engine::Text>();
    auto& feedback = object.AddComponent<Gui::Components::ToggleFeedback>();
    feedback.toggle = &toggle;
    feedback.text = &label;
    harness.Step();
    EXPECT_EQ(label.GetStyle(), Engine::Text::Bold | Engine::Text::Underline);
    // From here on no Step is made: each change has to reach the label during the call itself.
    toggle.SetOn(false);
    EXPECT_EQ(label.GetStyle(), Engine::Text::Normal);
    EXPECT_FALSE(feedback.IsOn());
    // The feedback also works the other way, setting the state itself, and the label has to follow
    // just as when the toggle is changed directly.
    feedback.SetToggleOn(true);
    EXPECT_EQ(label.GetStyle(), Engine::Text::Bold | Engine::Text::Underline);
    feedback.Toggle();
    EXPECT_EQ(label.GetStyle(), Engine::Text::Normal);
}

// Holds references to parts of the scene and owns none of them, so a fixture must not be used once
// its view has been destroyed.
struct ScrollFixture {
    SceneObject& view;
    Engine::ScrollRect& scroll;
    RectTransform& content;
    RectTransform& target;
};

// A view of 1080 x 800 whose content, 37 to the right, holds a target 100 right of and 600 below its centre.
ScrollFixture MakeScrollView(SceneObject& canvas, bool horizontal, bool vertical) {
    SceneObject& view = GuiComponentsTest::Centred("View", canvas, {1080, 800});
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    // The content starts at x 37, a value no snap produces, so an axis that was left alone can be
    // told from one that was reset to 0.
    SceneObject& content = GuiComponentsTest::Centred("Content", view, {2000, 2000}, {37, 0});
    SceneObject& target = GuiComponentsTest::Centred("Target", content, {100, 100}, {100, -600});
    scroll.SetContent(RectTransform::Of(content));
    scroll.SetHorizontal(horizontal);
    scroll.SetVertical(vertical);
    return {view, scroll, *RectTransform::Of(content), *RectTransform::Of(target)};
}

TEST_F(GuiComponentsTest, SnappingMovesTheContentAlongTheAxesTheViewScrolls) {
    struct Case {
        const char* name;
        bool horizontal, vertical;
        Vector2 extension, handler;
    };
    // Snapping centres the target by giving the content the target's offset negated: (100, -600)
    // becomes (-100, 600). The two ways differ on an axis that does not scroll. With vertical
    // scrolling only, the extension sets x to 0, while the handler leaves it at 37. With
    // horizontal scrolling only, y is 0 both ways because it started there.
    const Case cases[] = {
        {"vertical only", false, true, {0, 600}, {37, 600}},
        {"horizontal only", true, false, {-100, 0}, {-100, 0}},
        {"both", true, true, {-100, 600}, {-100, 600}},
    };
    for (const Case& c : cases) {
        ScrollFixture f = MakeScrollView(canvas, c.horizontal, c.vertical);
        Gui::Components::ScrollRectExtensions::SnapTo(f.scroll, f.target);
        EXPECT_NEAR(f.content.GetAnchoredPosition().x, c.extension.x, 1e-3) << c.name;
        EXPECT_NEAR(f.content.GetAnchoredPosition().y, c.extension.y, 1e-3) << c.name;

        // The content goes back to its starting place so that the handler is not judged on what
        // the extension left behind.
        f.content.SetAnchoredPosition({37, 0});
        auto& handler = f.view.AddComponent<Gui::Components::ScrollViewHandler>();
        harness.Step();
        handler.SnapTo(f.target);
        EXPECT_NEAR(f.content.GetAnchoredPosition().x, c.handler.x, 1e-3) << c.name;
        EXPECT_NEAR(f.content.GetAnchoredPosition().y, c.handler.y, 1e-3) << c.name;
        // The view is removed before the next case builds its own under the same name, and the
        // Step lets the destruction take effect.
        Engine::Destroy(f.view);
        harness.Step();
    }
    ScrollFixture f = MakeScrollView(canvas, true, true);
    // The extra offsets are subtracted from the snapped position: -100 - 50 = -150 and 600 - (-20)
    // = 620.
    Gui::Components::ScrollRectExtensions::SnapTo(f.scroll, f.target, 50, -20);
    EXPECT_NEAR(f.content.GetAnchoredPosition().x, -150, 1e-3);
    EXPECT_NEAR(f.content.GetAnchoredPosition().y, 620, 1e-3);
}

TEST_F(GuiComponentsTest, TheScrollShortcutsGoToTheirEndsAndWarnWithoutAView) {
    ScrollFixture f = MakeScrollView(canvas, true, true);
    auto& handler = f.view.AddComponent<Gui::Components::ScrollViewHandler>();
    harness.Step();
    using Gui::Components::ScrollViewHandler;
    struct Case {
        const char* name;
        // A pointer to the member function lets one loop drive all four shortcuts.
        void (ScrollViewHandler::*scroll)();
        Vector2 expected;
    };
    // Each shortcut sets both axes, not just the one it is named after: from (0.5, 0.5), going to
    // the top gives y 1 and also takes x to 0.
    const Case cases[] = {
        {"top", &ScrollViewHandler::ScrollToTop, {0, 1}},
        {"bottom", &ScrollViewHandler::ScrollToBottom, {0, 0}},
        {"right", &ScrollViewHandler::ScrollToRight, {0, 0}},
        {"left", &ScrollViewHandler::ScrollToLeft, {1, 0}},
    };
    for (const Case& c : cases) {
        f.scroll.SetNormalizedPosition({0.5f, 0.5f});
        (handler.*c.scroll)();
        EXPECT_NEAR(f.scroll.GetNormalizedPosition().x, c.expected.x, 1e-4) << c.name;
        EXPECT_NEAR(f.scroll.GetNormalizedPosition().y, c.expected.y, 1e-4) << c.name;
    }

    // This handler has no scroll view on its object. Each of its two calls must log one warning
    // and return, and the exact count of 2 also shows that nothing before them warned.
    SceneObject& bare = Centred("Bare", canvas, {10, 10});
    auto& lonely = bare.AddComponent<ScrollViewHandler>();
    harness.Step();
    lonely.ScrollToTop();
    lonely.SnapTo(f.target);
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Warning), 2);
    EXPECT_TRUE(harness.Log().Contains("scrollRect is null", Engine::LogLevel::Warning));
}

TEST_F(GuiComponentsTest, TheFlexibleGridSizesAndPlacesItsCells) {
    using Gui::Helpers::FlexibleGridLayout;
    struct Case {
        const char* name;
        FlexibleGridLayout::FitType fit;
        // A zero stands for the count that the fit does not fix and has to work out from the
        // number of children.
        int rows, columns;
        bool autoSizeX, autoSizeY;
        // Expected: the cell size, the fifth child's offset from the group's top-left corner, the group's
        // size.
        Vector2 cell, fifth, group;
    };
    // All cases have five children, padding 10 and spacing 20 in a group of 1000 x 600. The
    // uniform fit uses the square root of 5 rounded up, 3 columns and 3 rows, so a cell is (1000 -
    // 20 - 40) / 3 = 313.33 wide and (600 - 20 - 40) / 3 = 180 high. Two fixed columns need 3
    // rows, and two fixed rows need 3 columns.
    const Case cases[] = {
        {"uniform",
         FlexibleGridLayout::FitType::Uniform,
         0,
         0,
         false,
         true,
         {940.0f / 3, 180},
         {940.0f / 3 + 30, 210},
         {1000, 620}},
        {"fixed columns",
         FlexibleGridLayout::FitType::FixedColumns,
         0,
         2,
         false,
         true,
         {100, 50},
         {10, 150},
         {1000, 230}},
        {"fixed rows",
         FlexibleGridLayout::FitType::FixedRows,
         2,
         0,
         true,
         true,
         {100, 50},
         {130, 80},
         {380, 600}},
    };
    for (const Case& c : cases) {
        SceneObject& object = Centred(c.name, canvas, {1000, 600});
        auto& grid = object.AddComponent<FlexibleGridLayout>();
        grid.SetPadding({10, 10, 10, 10});
        grid.fitType = c.fit;
        grid.rows = c.rows;
        grid.columns = c.columns;
        grid.cellSize = {100, 50};
        grid.spacing = {20, 20};
        grid.autoSizeX = c.autoSizeX;
        grid.autoSizeY = c.autoSizeY;
        for (int i = 0; i < 5; ++i) Centred("Cell", object, {10, 10});
        // The rebuild lays the group out at once, so no Step is needed, but it has to come after
        // the fields are set and the children added.
        Engine::LayoutUpdater::RebuildNow(*RectTransform::Of(object));

        // The uniform fit writes its computed size back into cellSize, replacing the 100 x 50 set
        // above. The two fixed fits leave that size alone.
        EXPECT_NEAR(grid.cellSize.x, c.cell.x, 1e-3) << c.name;
        EXPECT_NEAR(grid.cellSize.y, c.cell.y, 1e-3) << c.name;
        const Engine::Rect area = RectTransform::Of(object)->GetWorldRect();
        const Engine::Rect fifth = RectTransform::Of(object.GetChild(4))->GetWorldRect();
        // Cells fill row by row, so the fifth, index 4, is in column 1 of row 1 when there are
        // three columns: with fixed rows, x = 10 + 100 + 20 = 130. With two columns it is in
        // column 0 of row 2, at x = 10.
        EXPECT_NEAR(fifth.x - area.x, c.fifth.x, 1e-3) << c.name;
        // World y grows upwards, so the offset down from the top is the difference between the two
        // top edges: 10 + 2 x (50 + 20) = 150 with two columns.
        EXPECT_NEAR(area.Max().y - fifth.Max().y, c.fifth.y, 1e-3) << c.name;
        EXPECT_NEAR(fifth.width, c.cell.x, 1e-3) << c.name;
        EXPECT_NEAR(area.width, c.group.x, 1e-3) << c.name;
        // An automatic size counts one spacing for each row or column, the last included: 3 x (180
        // + 20) + 20 = 620 high for the uniform fit and 3 x (100 + 20) + 20 = 380 wide for the
        // fixed rows.
        EXPECT_NEAR(area.height, c.group.y, 1e-3) << c.name;
    }
}

TEST_F(GuiComponentsTest, ANestedViewHandsDragsAcrossItsAxisToTheViewsAroundIt) {
    SceneObject& pages = Centred("Pages", canvas, {1080, 1000});
    auto& outer = pages.AddComponent<Engine::ScrollRect>();
    // The outer view scrolls only sideways and the inner one only up and down, so the direction of
    // a drag decides which of them should take it.
    outer.SetVertical(false);
    SceneObject& strip = Centred("Strip", pages, {3240, 1000});
    outer.SetContent(RectTransform::Of(strip));
    SceneObject& list = Centred("List", strip, {1080, 1000});
    auto& inner = list.AddComponent<Gui::Helpers::ScrollRectEx>();
    inner.SetHorizontal(false);
    inner.SetContent(RectTransform::Of(Centred("Rows", list, {1080, 4000})));
    harness.Step();

    Engine::PointerEvent event{.position = {540, 960}, .pressPosition = {540, 960}, .delta = {}};
    inner.OnPotentialDrag(event);
    // The drag is 30 across and 4 up. It is mainly horizontal, which the inner view does not
    // scroll, so the outer view has to take it.
    event.delta = {-30, 4};
    event.position = {510, 964};
    inner.OnDragBegin(event);
    EXPECT_TRUE(inner.IsRoutingToParent());
    EXPECT_TRUE(outer.IsDragging());
    EXPECT_FALSE(inner.IsDragging());
    event.delta = {-200, 0};
    event.position = {310, 964};
    inner.OnDrag(event);
    // The end of the drag has to reach the outer view too, or it would go on dragging, and routing
    // must be cleared for the next gesture.
    inner.OnDragEnd(event);
    EXPECT_FALSE(inner.IsRoutingToParent());
    EXPECT_FALSE(outer.IsDragging());
    // The strip starts at 0, so this checks the direction and that it moved well to the left, not
    // an exact distance.
    EXPECT_LT(RectTransform::Of(strip)->GetAnchoredPosition().x, -100);

    event = {.position = {540, 960}, .pressPosition = {540, 960}, .delta = {}};
    inner.OnPotentialDrag(event);
    // Now the drag is 3 across and 40 up, so the inner view keeps it. The choice is made anew at
    // each start of a drag, whatever the last one did.
    event.delta = {3, 40};
    event.position = {543, 1000};
    inner.OnDragBegin(event);
    EXPECT_FALSE(inner.IsRoutingToParent());
    EXPECT_TRUE(inner.IsDragging());
    EXPECT_FALSE(outer.IsDragging());
    inner.OnDragEnd(event);
}

TEST_F(GuiComponentsTest, CopySizeFollowsTheOtherRectangleAtTheEndOfTheFrame) {
    auto& copy = Centred("Copy", canvas, {10, 10}).AddComponent<Gui::Components::CopySize>();
    // The rectangle called original is the one that gets resized; other supplies the size and is
    // left as it is.
    copy.original = RectTransform::Of(Centred("Original", canvas, {50, 50}));
    copy.other = RectTransform::Of(Centred("Other", canvas, {320, 180}));
    harness.Step();
    EXPECT_EQ(copy.original->GetSize(), (Vector2{320, 180}));
    // A later change is followed within the same Step, so the size is copied continually and not
    // just at the start.
    copy.other->SetSizeDelta({64, 48});
    harness.Step();
    EXPECT_EQ(copy.original->GetSize(), (Vector2{64, 48}));
}

TEST_F(GuiComponentsTest, TheCircleLoaderSpinsAFilledRingAndNeedsAnImage) {
    SceneObject& bare = Centred("Bare", canvas, {80, 80});
    bare.SetActive(false);
    auto& broken = bare.AddComponent<Gui::Components::Loader::Custom::CircleLoader>();
    broken.playOnCreation = true;
    // Activation alone triggers the creation, with no Step in between, and without an image it
    // must log the error and leave no animation.
    bare.SetActive(true);
    EXPECT_TRUE(harness.Log().Contains("Need an image component", Engine::LogLevel::Error));
    EXPECT_TRUE(broken.TweenAnimations.empty());

    SceneObject& object = Centred("Spinner", canvas, {80, 80});
    object.SetActive(false);
    auto& image = object.AddComponent<Engine::Image>();
    auto& loader = object.AddComponent<Gui::Components::Loader::Custom::CircleLoader>();
    loader.playOnCreation = true;
    object.SetActive(true);
    EXPECT_EQ(image.GetColor(), (Engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(image.GetType(), Engine::Image::Type::Filled);
    EXPECT_EQ(image.GetFillOrigin(), Engine::Image::FillOrigin::Top);
    // The rest of the test needs both animations to exist, so it stops here if they do not.
    ASSERT_EQ(loader.TweenAnimations.size(), 2u);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.9f);

    // Small frames of a hundredth of a second keep the animated values close to the exact ones.
    // After 0.25 seconds the ring has turned 100 degrees clockwise, which reads as 260.
    harness.Advance(0.25, 1.0 / 100);
    EXPECT_NEAR(ZAngle(object), 360 - 100, 1);
    harness.Advance(2.25, 1.0 / 100);
    // After 2.5 seconds in all, the fill has shrunk from 0.9 to about a quarter of the ring.
    EXPECT_NEAR(image.GetFillAmount(), 0.25f, 0.02f);

    // Disabling has to drop the animations and enabling has to make a new pair. Were the old ones
    // kept, the list would hold four.
    object.SetActive(false);
    EXPECT_TRUE(loader.TweenAnimations.empty());
    object.SetActive(true);
    EXPECT_EQ(loader.TweenAnimations.size(), 2u);
}

TEST_F(GuiComponentsTest, TheButtonEffectDarkensOnPressAndFlashesOnRelease) {
    SceneObject& object = scene.CreateObject("Panel");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetLocalScale({2, 4, 0.5f});
    // The test keeps this pointer and reads the shader values through it, so the effect has to
    // write to the same material and not to a copy.
    auto material = std::make_shared<Engine::Material>(Engine::Material::Shader::ButtonPanel);
    const Engine::Color base{0.2f, 0.3f, 0.4f, 1}, pressed{0.1f, 0.1f, 0.1f, 1};
    material->SetColor("_Color", base);
    material->SetColor("_PressedColor", pressed);
    material->SetFloat("_RoundValue", 0.02f);
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.SetMaterial(material);
    auto& effect = object.AddComponent<Gui::Components::ButtonFX>();
    harness.Step();
    // The renderer was never assigned by the test: the effect found it on its own object.
    EXPECT_EQ(effect.meshRenderer, &renderer);
    EXPECT_FLOAT_EQ(effect.offset, 4);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScaleX"), 2);
    EXPECT_FLOAT_EQ(material->GetFloat("_ScaleZ"), 0.5f);
    // The floating offset is checked against a range and not a fixed value, so the expected shader
    // offset is worked out from what the effect holds.
    EXPECT_NEAR(material->GetFloat("_OffsetY"), effect.floatingOffset - 0.5f, 1e-5);
    EXPECT_GE(effect.floatingOffset, 0.01f);
    EXPECT_LE(effect.floatingOffset, 0.51f);

    effect.OnColliderPress();
    // The alpha is set during the press itself, while the rounding below needs frames to move.
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalAlpha"), 0.5f);
    harness.Step(2);
    EXPECT_GT(material->GetFloat("_RoundValue"), 0.02f) << "the corners round up towards the pressed value";
    effect.OnColliderRelease(true);
    // A release shows the pressed colour at once and returns to the base colour within a tenth of
    // a second, so the first check must come before time moves.
    EXPECT_EQ(material->GetColor("_Color"), pressed);
    harness.Advance(0.1);
    EXPECT_EQ(material->GetColor("_Color"), base);
    EXPECT_FLOAT_EQ(material->GetFloat("_GlobalAlpha"), 0);
    EXPECT_FLOAT_EQ(effect.roundTo, 0.02f);

    // A flash would change the colour immediately, so checking without advancing is enough to show
    // that there was none.
    effect.OnColliderRelease(true);
    EXPECT_EQ(material->GetColor("_Color"), base) << "a release without a press does nothing";
}

TEST_F(GuiComponentsTest, ThePaginationSliderFollowsTheHorizontalScroll) {
    SceneObject& object = Centred("Pagination", canvas, {400, 20});
    auto& pagination = object.AddComponent<Gui::Components::PaginationController>();
    auto& slider = object.AddComponent<Engine::Slider>();
    // The slider sits on the same object but is not assigned yet. The call must do nothing, and
    // the controller must not look the slider up by itself.
    pagination.UpdatePagination({0.75f, 0.1f});
    EXPECT_FLOAT_EQ(slider.GetValue(), 0);
    pagination.sliderPagination = &slider;
    pagination.UpdatePagination({0.75f, 0.1f});
    // Only x reaches the slider; the 0.1 of the vertical position is ignored.
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.75f);
}

} // namespace
