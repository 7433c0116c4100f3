/*
 * Builds the tab bar alone, with plain screens and a GUI manager instead of the full main scene,
 * and checks its items, its starting selection and how a selection moves. Each test reads the same
 * three signs of a selection: the marker's position, the title colours and the screen on display.
 * The fixture lets time pass after building, so the tests begin with Home already selected.
 */
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/Screen.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/Theme.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/ScreenObjects.h"
#include "tests/support/engine/UiBuilder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using AppScenes::MainTabBar;
using Gui::Components::TabBar::TabBarController;
using Gui::Components::TabBar::TabBarItem;

// Screen key and visible title of each tab, in bar order. The tests match items to this list by
// index, so a new tab goes at the same place in both.
const std::vector<std::pair<std::string, std::string>> Tabs = {{"Home", "Accueil"},
                                                               {"Search", "Recherche"},
                                                               {"Scan", "Scanner"},
                                                               {"Favorites", "Favoris"},
                                                               {"Account", "Compte"}};

struct MainTabBarTest : ::testing::Test {
    // Has to stay declared before ui, which is constructed from it: members are initialised in the
    // order of their declaration.
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    TabBarController* bar = nullptr;
    std::vector<TabBarItem*> items;

    void SetUp() override {
        // The GUI manager is added last, when the bar and the screens named by its tabs are
        // already in the scene.
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            Engine::SceneObject& canvas = Testing::MakeCanvas(scene, "MainCanvas");
            bar = &MainTabBar::Build(Testing::MakeBox(canvas, "BottomBar", {0, 0, 1080, 168}));
            for (const auto& [key, title] : Tabs) Testing::MakeScreen<Gui::Screen::Base::Screen>(scene, key);
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        // Collected once the scene is built, and kept by index for the tests: 0 is Home, 3 is
        // Favorites.
        items = bar->GetSceneObject().GetComponentsInChildren<TabBarItem>();
        harness.Advance(0.5);
    }

    // The marker is read by its anchored position and the items by their local position, so the
    // two compare only while both are measured from the same point of the bar.
    float MarkerX() { return bar->selectionBorder->GetAnchoredPosition().x; }
    float ItemX(std::size_t i) { return items[i]->GetTransform().GetLocalPosition().x; }
};

TEST_F(MainTabBarTest, FiveItemsInOrderEachNamingItsScreen) {
    ASSERT_EQ(items.size(), Tabs.size());
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        EXPECT_EQ(items[i]->relatedScreenKey, Tabs[i].first);
        EXPECT_EQ(items[i]->title->GetText(), Tabs[i].second);
        if (i > 0) {
            EXPECT_GT(ItemX(i), ItemX(i - 1)) << "left to right";
        }
    }
}

TEST_F(MainTabBarTest, HomeStartsSelectedWithTheMarkerUnderItAndTheSelectedLook) {
    // No tab has been touched yet, so this is the selection the bar makes by itself at the start.
    EXPECT_EQ(bar->GetSelectedItem(), items[0]);
    EXPECT_FLOAT_EQ(MarkerX(), ItemX(0));
    EXPECT_EQ(items[0]->title->GetColor(), AppScenes::Theme::Burgundy);
    EXPECT_EQ(items[1]->title->GetColor(), AppScenes::Theme::Muted);
}

TEST_F(MainTabBarTest, ATapMovesTheSelectionAndTheForcedHomeBringsItBack) {
    // Click tells whether the tap was taken; if not, the test stops here, since the checks below
    // would only repeat that failure.
    ASSERT_TRUE(ui.Click(items[3]->GetSceneObject())) << "the whole cell takes the tap";
    harness.Advance(0.3);
    // Equal up to float rounding, so the marker must have finished its move within the 0.3 seconds
    // and not just be close.
    EXPECT_FLOAT_EQ(MarkerX(), ItemX(3));
    EXPECT_EQ(items[3]->title->GetColor(), AppScenes::Theme::Burgundy);
    EXPECT_EQ(items[0]->title->GetColor(), AppScenes::Theme::Muted);
    EXPECT_TRUE(Managers::GuiManager::Instance()->GetScreen("Favorites")->IsDisplay());

    // Selects by screen key with no tap. Both screens are checked afterwards, because showing Home
    // without hiding Favorites would leave two tabs' pages displayed.
    bar->ForceSelectScreen(MainTabBar::HomeKey);
    harness.Advance(0.3);
    EXPECT_FLOAT_EQ(MarkerX(), ItemX(0));
    EXPECT_TRUE(Managers::GuiManager::Instance()->GetScreen("Home")->IsDisplay());
    EXPECT_FALSE(Managers::GuiManager::Instance()->GetScreen("Favorites")->IsDisplay());
}

} // namespace
