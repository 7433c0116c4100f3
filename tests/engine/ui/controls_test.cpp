#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using Engine::SceneObject;

namespace {

struct ControlsTest : ::testing::Test {
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    Engine::Scene& scene = harness.EmptyScene("Ui");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
};

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnlyWhenAsked) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Rating", {0, 0, 1000, 50});
    auto& slider = object.AddComponent<Engine::Slider>();
    std::vector<float> values;
    slider.OnValueChanged().Add([&](float v) { values.push_back(v); });
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    slider.SetValue(7.4f);
    slider.SetValue(42);
    slider.SetValue(NAN);
    slider.SetValueWithoutNotify(3);
    slider.SetValue(3);
    EXPECT_EQ(values, (std::vector<float>{7, 10}));
    EXPECT_FLOAT_EQ(slider.GetValue(), 3);
    EXPECT_FLOAT_EQ(slider.GetNormalizedValue(), 0.3f);

    ui.ClickAt({850, 25}); // pressing sets the value under the pointer
    EXPECT_FLOAT_EQ(slider.GetValue(), 9);
    ui.Drag(object, {-250, 0}); // from the centre (5) to a quarter (2.5, rounded)
    EXPECT_FLOAT_EQ(slider.GetValue(), 3);
    slider.SetInteractable(false);
    ui.ClickAt({100, 25});
    EXPECT_FLOAT_EQ(slider.GetValue(), 3);
}

TEST_F(ControlsTest, ASlidersFillAndHandleFollowItsValueHoweverItIsSet) {
    SceneObject& object = Testing::MakeImageBox(canvas, "Price", {0, 0, 1000, 50});
    auto& slider = object.AddComponent<Engine::Slider>();
    auto& fill = *Engine::RectTransform::Of(Testing::MakeBox(object, "Fill", {0, 0, 10, 10}));
    auto& handle = *Engine::RectTransform::Of(Testing::MakeBox(object, "Handle", {0, 0, 10, 10}));
    slider.SetMaxValue(150);
    slider.SetValue(30);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    struct Case {
        const char* name;
        std::function<void()> change;
        float at;
    };
    const std::vector<Case> cases = {
        {"as given", [] {}, 0.2f},
        {"set with notification", [&] { slider.SetValue(75); }, 0.5f},
        {"set without it", [&] { slider.SetValueWithoutNotify(150); }, 1},
        {"bounds changed", [&] { slider.SetMaxValue(300); }, 0.5f},
        {"pressed",
         [&] {
             ui.ClickAt({250, 25});
         },
         0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_FLOAT_EQ(fill.GetAnchorMin().x, 0);
        EXPECT_FLOAT_EQ(fill.GetAnchorMax().x, c.at);
        EXPECT_FLOAT_EQ(handle.GetAnchorMin().x, c.at);
        EXPECT_FLOAT_EQ(handle.GetAnchorMax().x, c.at);
    }
}

TEST_F(ControlsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto& group = canvas.AddComponent<Engine::ToggleGroup>();
    std::vector<Engine::Toggle*> toggles;
    std::vector<std::string> events;
    for (int i = 0; i < 3; ++i) {
        SceneObject& object =
            Testing::MakeImageBox(canvas, "Chip" + std::to_string(i), {i * 300.0f, 0, 200, 100});
        auto& toggle = object.AddComponent<Engine::Toggle>();
        auto& check = Testing::MakeImageBox(object, "Check", {0, 0, 20, 20}).AddComponent<Engine::Image>();
        check.SetRaycastTarget(false);
        toggle.SetCheckGraphic(&check);
        toggle.OnValueChanged().Add(
            [&events, i](bool on) { events.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&toggle);
    }
    ui.Click(*scene.Find("Canvas/Chip0"));
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[0]->GetCheckGraphic()->IsEnabled());
    for (auto* t : toggles) t->SetGroup(&group);
    ui.Click(*scene.Find("Canvas/Chip2"));
    EXPECT_EQ(group.GetActiveToggle(), toggles[2]);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->GetCheckGraphic()->IsEnabled());
    ui.Click(*scene.Find("Canvas/Chip2"));
    EXPECT_TRUE(toggles[2]->IsOn()) << "switching off is not allowed in this group";
    group.SetAllowSwitchOff(true);
    ui.Click(*scene.Find("Canvas/Chip2"));
    EXPECT_EQ(group.GetActiveToggle(), nullptr);
    toggles[1]->SetOnWithoutNotify(true);
    EXPECT_EQ(events, (std::vector<std::string>{"0+", "0-", "2+", "2-"}));
}

TEST_F(ControlsTest, ALinkToAGroupOrToggleThatNeverCameToLifeEndsWithIt) {
    // The destroy step only runs on what was created: the link must end with the object anyway.
    for (const bool hideGroup : {false, true}) {
        SceneObject& hidden = SceneObject::Create("Hidden", &canvas);
        hidden.SetActive(false);
        SceneObject& groupParent = hideGroup ? hidden : canvas;
        SceneObject& toggleParent = hideGroup ? canvas : hidden;
        auto& group =
            Testing::MakeImageBox(groupParent, "Group", {0, 0, 10, 10}).AddComponent<Engine::ToggleGroup>();
        auto& toggle =
            Testing::MakeImageBox(toggleParent, "Toggle", {0, 0, 10, 10}).AddComponent<Engine::Toggle>();
        auto& other = Testing::MakeImageBox(canvas, "Other", {0, 0, 10, 10}).AddComponent<Engine::Toggle>();
        toggle.SetGroup(&group);
        other.SetGroup(&group);
        Engine::Destroy(hidden);
        harness.Step();
        if (hideGroup) {
            EXPECT_EQ(toggle.GetGroup(), nullptr);
            toggle.SetOn(true); // would tell the freed group
            other.SetOn(true);
            EXPECT_TRUE(toggle.IsOn()) << "no group any more";
        } else {
            EXPECT_EQ(group.GetToggles(), (std::vector<Engine::Toggle*>{&other}));
            other.SetOn(true); // would turn the freed toggle off
            EXPECT_EQ(group.GetActiveToggle(), &other);
        }
        for (const char* name : {"Group", "Toggle", "Other"})
            if (SceneObject* left = canvas.Find(name)) Engine::Destroy(*left);
        harness.Step();
    }
}

} // namespace
