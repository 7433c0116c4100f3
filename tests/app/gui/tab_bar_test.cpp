/*
 * Checks two tab controls against simulated time: a bar whose items show and hide screens, and a
 * pill that slides between text tabs. In the first, a click or a key goes to the controller, which
 * updates the items, raises the chosen screen, lets the others go and slides a marker. The fixture
 * records screen notices and item events separately, and most of its tests first let the automatic
 * opening selection finish so that they see only their own effects. The second fixture calls
 * SetPosition directly and reads back the pill's geometry and the label styles.
 */
#include "app/gui/Components/TabBar/ScanTabAnimation.h"
#include "app/gui/Components/TabBar/ScanTabBarAnimation.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/app/ScreenRecorder.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/ScreenObjects.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using Gui::Components::TabBar::ScanTabAnimation;
using Gui::Components::TabBar::ScanTabBarAnimation;
using Gui::Components::TabBar::TabBarController;
using Gui::Components::TabBar::TabBarItem;
using Gui::Screen::Base::AnimatedScreen;
using Gui::Screen::Base::InOutTransition;
using Gui::Screen::Base::TransitionType;
using Strings = std::vector<std::string>;

// The order matters: the items are created in it, so Home is the one selected at start, and they
// sit at x = -300, 0 and 300.
const Strings Keys = {"Home", "Search", "Scan"};

// Three tab screens (animated, with the 0.4 s exit) and a bar with one item per screen, 300 apart.
struct TabBarTest : ::testing::Test {
    Testing::Harness harness;
    Testing::ScreenRecorder recorder;
    std::map<std::string, AnimatedScreen*> screens;
    std::map<std::string, TabBarItem*> items;
    // Events per key, compared as whole maps. An item without events must have no entry, and
    // reading a key with [] would insert a zero and upset such a comparison.
    std::map<std::string, int> selected, deselected;
    TabBarController* bar = nullptr;
    Engine::RectTransform* border = nullptr;

    void SetUp() override {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            for (const std::string& key : Keys) {
                AnimatedScreen& screen = Testing::MakeScreen<AnimatedScreen>(scene, key);
                // Fade runs no ripple, so these screens need no ripple or container; InOut still
                // gives them the delayed exit.
                screen.transitionType = TransitionType::Fade;
                screen.inOutTransition = InOutTransition::InOut;
                screens[key] = &screen;
            }
            Engine::SceneObject& barObject =
                scene.CreateObject("TabBar", std::make_unique<Engine::RectTransform>());
            bar = &barObject.AddComponent<TabBarController>();
            border =
                Engine::RectTransform::Of(Engine::RectTransform::CreateObject("SelectionBorder", &barObject));
            bar->selectionBorder = border;
            float x = -300;
            for (const std::string& key : Keys) {
                Engine::SceneObject& o = Engine::RectTransform::CreateObject(key + "Item", &barObject);
                Engine::RectTransform::Of(o)->SetAnchoredPosition({x, 0});
                x += 300;
                TabBarItem& item = o.AddComponent<TabBarItem>();
                item.relatedScreenKey = key;
                // The key is captured by copy because the handler runs long after this loop has
                // ended.
                item.OnSelected.Add([this, key] { ++selected[key]; });
                item.OnDeselected.Add([this, key] { ++deselected[key]; });
                items[key] = &item;
            }
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        // The opening selection waits a tenth of a second, so a recorder attached here still hears
        // it.
        for (auto& [key, screen] : screens) screen->AddScreenListener(recorder);
    }

    // Goes through the item's button, so it runs whatever click callbacks are registered. The key
    // must be one of Keys, otherwise the map yields a null item.
    void Click(const std::string& key) { items[key]->GetComponent<Engine::Button>()->Click(); }
    // The controller gives the selected screen sorting order 5 and the one being left 0, so the
    // new screen is drawn over the old one during its exit.
    int Order(const std::string& key) { return screens[key]->GetCanvas()->GetSortingOrder(); }
    // The first selection, its marker slide and its entrance done.
    void StartAndSelectFirst() {
        // Covers the 0.1 s wait and the 0.25 s slide, 0.35 s in all. The records are then emptied
        // so that a test counts only what it causes itself.
        harness.Advance(0.5);
        recorder.heard.clear();
        selected.clear();
        deselected.clear();
    }
};

TEST_F(TabBarTest, TheFirstItemIsSelectedATenthOfASecondAfterStart) {
    // Brackets the tenth of a second: nothing is selected at 0.08 s, and Home is at 0.08 + 0.04 =
    // 0.12 s.
    harness.Advance(0.08);
    EXPECT_EQ(bar->GetSelectedItem(), nullptr);
    EXPECT_FALSE(screens["Home"]->IsDisplay());
    harness.Advance(0.04);
    EXPECT_EQ(bar->GetSelectedItem(), items["Home"]);
    EXPECT_TRUE(screens["Home"]->IsDisplay());
    EXPECT_EQ(Order("Home"), 5);
    for (const std::string& key : Keys) EXPECT_EQ(items[key]->IsOn(), key == "Home") << key;
}

TEST_F(TabBarTest, ClickingTheSelectedTabDoesNothing) {
    StartAndSelectFirst();
    Click("Home");
    harness.Advance(0.5);
    EXPECT_TRUE(recorder.heard.empty());
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(deselected.empty());
    EXPECT_TRUE(screens["Home"]->IsDisplay());
}

TEST_F(TabBarTest, SwitchingTabsHidesThePreviousScreenAfterItsExitDelayAndSlidesTheMarker) {
    StartAndSelectFirst();
    const float homeX = border->GetAnchoredPosition().x;
    EXPECT_FLOAT_EQ(homeX, -300) << "the marker slid under the first item";
    Click("Search");
    EXPECT_EQ(Order("Home"), 0);
    EXPECT_EQ(Order("Search"), 5);
    EXPECT_TRUE(screens["Search"]->IsDisplay());
    EXPECT_TRUE(screens["Home"]->IsDisplay()) << "Home leaves with its own 0.4 s exit";
    EXPECT_EQ(bar->GetSelectedItem(), items["Search"]);
    EXPECT_EQ(selected, (std::map<std::string, int>{{"Search", 1}}));
    // Scan was not selected before, yet it gets the event too: selecting one item switches off all
    // the others, not just the previous one.
    EXPECT_EQ(deselected, (std::map<std::string, int>{{"Home", 1}, {"Scan", 1}}));

    // Samples follow at 0.1 s with the 0.25 s slide under way, at 0.3 s with the marker arrived
    // but Home still shown, and at 0.41 s, just past Home's 0.4 s exit.
    harness.Advance(0.1);
    const float midway = border->GetAnchoredPosition().x;
    EXPECT_NE(midway, homeX);
    harness.Advance(0.2);
    EXPECT_FLOAT_EQ(border->GetAnchoredPosition().x, 0) << "under the Search item after 0.25 s";
    EXPECT_TRUE(screens["Home"]->IsDisplay());
    harness.Advance(0.11);
    EXPECT_FALSE(screens["Home"]->IsDisplay());
    EXPECT_EQ(recorder.heard, (Strings{"display:Search", "hide:Home"}));
}

TEST_F(TabBarTest, ForcingTheSelectedHomeShowsItAgainWithoutHidingAndReFiresTheEvents) {
    StartAndSelectFirst();
    // Forcing skips the check that makes a click on the selected tab do nothing, so the item
    // events fire again. Home must not be treated as the tab being left; the 0.5 s wait would
    // expose a delayed hide.
    EXPECT_EQ(bar->ForceSelectScreen("Home"), screens["Home"]);
    harness.Advance(0.5);
    EXPECT_TRUE(screens["Home"]->IsDisplay());
    EXPECT_TRUE(recorder.heard.empty()) << "an animated screen already shown does not replay its entrance";
    EXPECT_EQ(selected, (std::map<std::string, int>{{"Home", 1}}));
    EXPECT_EQ(deselected, (std::map<std::string, int>{{"Search", 1}, {"Scan", 1}}));
    EXPECT_EQ(bar->GetSelectedItem(), items["Home"]);
}

TEST_F(TabBarTest, ForcingHomeFromAnotherTabHidesThatTab) {
    StartAndSelectFirst();
    Click("Scan");
    harness.Advance(0.5);
    recorder.heard.clear();
    bar->ForceSelectScreen("Home");
    harness.Advance(0.5);
    EXPECT_FALSE(screens["Scan"]->IsDisplay());
    EXPECT_TRUE(screens["Home"]->IsDisplay());
    // Home is announced at once and Scan only after its exit delay, hence this order.
    EXPECT_EQ(recorder.heard, (Strings{"display:Home", "hide:Scan"}));
}

TEST_F(TabBarTest, SelectingByKeyReturnsTheScreenAndAnUnknownKeySelectsNothing) {
    StartAndSelectFirst();
    EXPECT_EQ(bar->SelectScreen("Scan"), screens["Scan"]);
    EXPECT_EQ(bar->GetSelectedItem(), items["Scan"]);
    // An unknown key returns null from both calls and leaves the current selection alone.
    EXPECT_EQ(bar->SelectScreen("Nowhere"), nullptr);
    EXPECT_EQ(bar->ForceSelectScreen("Nowhere"), nullptr);
    EXPECT_EQ(bar->GetSelectedItem(), items["Scan"]);
    bar->SelectScreen(*items["Search"]);
    EXPECT_EQ(bar->GetSelectedItem(), items["Search"]);
}

TEST_F(TabBarTest, AnItemsClickCallbackIsReplacedOrAddedTo) {
    StartAndSelectFirst();
    Strings calls;
    TabBarItem& search = *items["Search"];
    // By default a new callback replaces those already there, including the one the controller
    // installed. Passing false, as in the next call, adds to them instead, and they run in the
    // order they were added.
    search.AddOnClickListener([&](TabBarItem& i) { calls.push_back("first:" + i.relatedScreenKey); });
    search.AddOnClickListener([&](TabBarItem&) { calls.push_back("second"); }, false);
    Click("Search");
    EXPECT_EQ(calls, (Strings{"first:Search", "second"}));
    EXPECT_EQ(bar->GetSelectedItem(), items["Home"]) << "the controller's callback was replaced";
}

TEST_F(TabBarTest, ToggleFlipsTheStateAndFiresTheMatchingEvent) {
    StartAndSelectFirst();
    TabBarItem& scan = *items["Scan"];
    scan.Toggle();
    EXPECT_TRUE(scan.IsOn());
    scan.SetToggleOff(false);
    EXPECT_FALSE(scan.IsOn());
    scan.SetToggleOn();
    // Toggle and SetToggleOn account for one selection each, and SetToggleOff(false) for the
    // single deselection, so passing false does not silence that event.
    EXPECT_EQ(selected["Scan"], 2);
    EXPECT_EQ(deselected["Scan"], 1);
}

TEST(TabBarWithoutItems, LogsInsteadOfSelecting) {
    Testing::Harness harness;
    harness.BuildScene(
        "Main", [](Engine::Scene& scene) { scene.CreateObject("TabBar").AddComponent<TabBarController>(); });
    // Goes past the 0.1 s wait before the opening selection, which is when the lack of items is
    // noticed.
    harness.Advance(0.2);
    EXPECT_TRUE(harness.Log().Contains("no item to select", Engine::LogLevel::Error));
}

// A pill over three text tabs 200 apart, on a 540-wide canvas designed for 1080.
struct ScanTabsTest : ::testing::Test {
    Testing::Harness harness;
    ScanTabBarAnimation* tabsBar = nullptr;
    std::vector<ScanTabAnimation*> tabs;

    void SetUp() override {
        harness.BuildScene("AR", [&](Engine::Scene& scene) {
            Engine::SceneObject& canvas =
                scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>());
            // Half the reference width, so design widths are expected to be halved on this canvas.
            Engine::RectTransform::Of(canvas)->SetSizeDelta({540, 960});
            tabsBar = &canvas.AddComponent<ScanTabBarAnimation>();
            tabsBar->referenceCanvas = Engine::RectTransform::Of(canvas);
            tabsBar->referenceResolution = {1080, 1920};
            Engine::SceneObject& pill = Engine::RectTransform::CreateObject("Pill", &canvas);
            // The width of 10 is a placeholder that layout must overwrite, while the height of 40
            // must survive.
            Engine::RectTransform::Of(pill)->SetSizeDelta({10, 40});
            tabsBar->pill = Engine::RectTransform::Of(pill);
            for (int i = 0; i < 3; ++i) {
                Engine::SceneObject& o =
                    Engine::RectTransform::CreateObject("Tab" + std::to_string(i), &canvas);
                Engine::RectTransform::Of(o)->SetAnchoredPosition({200.0f * static_cast<float>(i), 0});
                auto& tab = o.AddComponent<ScanTabAnimation>();
                tab.label = &o.AddComponent<Engine::Text>();
                tab.activeColor = {1, 0, 0, 1};
                tab.activeFont = "Bold";
                tab.inactiveColor = {0.5f, 0.5f, 0.5f, 1};
                tab.inactiveFont = "Regular";
                // The order here sets the position numbers, which count from 1: the tab at x = 400
                // is position 3.
                tabsBar->tabs.emplace_back(&tab);
                tabs.push_back(&tab);
            }
        });
    }

    Engine::RectTransform& Pill() { return *tabsBar->pill.Get(); }
    // Takes an index from 0, whereas SetPosition counts from 1, so Label(2) belongs to position 3.
    Engine::Text& Label(int i) { return *tabs[i]->label.Get(); }
};

TEST_F(ScanTabsTest, AfterTheFirstLayoutThePillIsSizedAndTheFirstTabActive) {
    harness.Step();
    // The width is 85 * 540 / 1080 = 42.5.
    EXPECT_FLOAT_EQ(Pill().GetSize().x, 42.5f) << "85 design pixels on half the design width";
    EXPECT_FLOAT_EQ(Pill().GetSize().y, 40);
    EXPECT_EQ(tabsBar->previousTabPosition, 1);
    EXPECT_EQ(Label(0).GetFont(), "Bold");
    EXPECT_EQ(Label(0).GetColor(), (Engine::Color{1, 0, 0, 1}));
}

TEST_F(ScanTabsTest, MovingThePillSwapsTheActiveTab) {
    harness.Step();
    // Leaves time for any movement from the start to settle, so the pill sets off from x = 0.
    harness.Advance(0.3);
    tabsBar->SetPosition(3);
    // The pill is still between the tabs after 0.1 s and has to be at 400 after 0.1 + 0.11 = 0.21
    // s.
    harness.Advance(0.1);
    EXPECT_GT(Pill().GetAnchoredPosition().x, 0);
    EXPECT_LT(Pill().GetAnchoredPosition().x, 400);
    harness.Advance(0.11);
    EXPECT_FLOAT_EQ(Pill().GetAnchoredPosition().x, 400);
    EXPECT_EQ(Label(0).GetFont(), "Regular");
    EXPECT_EQ(Label(0).GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Label(2).GetFont(), "Bold");
    EXPECT_EQ(tabsBar->previousTabPosition, 3);
}

TEST_F(ScanTabsTest, APositionOutsideTheTabsIsLoggedAndChangesNothing) {
    harness.Step();
    // The valid positions are 1 to 3, so 0 and 4 lie just outside each end and -1 covers
    // negatives. Clearing the log each time makes every position produce its own message.
    for (int position : {0, 4, -1}) {
        harness.Log().Clear();
        tabsBar->SetPosition(position);
        EXPECT_TRUE(
            harness.Log().Contains("there is no tab " + std::to_string(position), Engine::LogLevel::Error));
        EXPECT_EQ(tabsBar->previousTabPosition, 1);
    }
}

} // namespace
