/*
 * Drives the whole main scene offline, frame by frame, and checks the frame layout, the back key,
 * the tabs, the ripple, the close controls and the loading page. The fixture loads the scene at
 * 450 x 800; the tests then act through the GUI manager, the tab bar, the pointer router or the
 * back event, let simulated time pass with Advance, and read back either object state or drawn
 * pixels. Tests that need a settled app call OnTheHomeTab first, since start-up screens would
 * otherwise lie over the tabs.
 */
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "app/scenes/AccountView.h"
#include "app/scenes/MainScene.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/Theme.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RendererFixture.h"

#include <cmath>
#include <string>

using AppScenes::Theme;

namespace {

// The app's frame at the default window size: 450 x 800 is the 1080 x 1920 layout at 5/12.
class MainSceneTest : public RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        _context->Resize(450, 800);
        _runtime->Service<Engine::UiSystem>().SetScreenSize({450, 800});
        Theme::RegisterFonts(_runtime->Service<Engine::Render::FontLibrary>(),
                             ZEV21_BINARY_DIR "/assets/fonts");
        AppScenes::MainScene::Register();
        _scene = _runtime->GetScenes().Load(AppScenes::MainScene::Name);
        ASSERT_NE(_scene, nullptr);
    }
    Engine::Scene* _scene = nullptr;

    // Time passes in whole frames of 1/60 s and a part of a frame is dropped: 0.25 runs 15 steps,
    // 0.01 runs none.
    void Advance(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) _runtime->Step(1.0 / 60);
    }
    Managers::GuiManager& Gui() { return *Managers::GuiManager::Instance(); }
    bool Shown(const char* key) { return Gui().GetScreen(key)->IsDisplay(); }
    Gui::Components::TabBar::TabBarController& TabBar() {
        return *_scene->Find("MainCanvas/BottomBar/TabBar")
                    ->GetComponent<Gui::Components::TabBar::TabBarController>();
    }
    // Gives the tab as the key of its screen, so it compares directly with the keys used by the
    // GUI manager. Call it only once a tab is selected.
    std::string SelectedTab() { return TabBar().GetSelectedItem()->relatedScreenKey; }
    // The app past its first frames, with the gates and the loading screen put away.
    void OnTheHomeTab() {
        // The first wait lets the start-up screens appear, since only those displayed by then are
        // put away. The limit is one below GateOrder, so screens just under the gates go too. The
        // second wait gives them time to close.
        Advance(0.5);
        // Offline here: the no-connection screen is among them.
        for (auto* screen : Gui().GetDisplayedScreens())
            if (screen->GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder() >=
                AppScenes::PageScreens::GateOrder - 1)
                screen->Display(false);
        Advance(0.5);
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_EQ(SelectedTab(), AppScenes::MainTabBar::HomeKey);
    }
    // Raises the key's event directly, then runs 30 frames so that a closing screen has finished
    // before the caller looks at it.
    void Back() {
        Engine::Input::Get().BackPressed.Invoke();
        Advance(0.5);
    }
};

TEST_F(MainSceneTest, HeaderContentAndTabBarShareTheScreen) {
    Pixels p = Draw();
    // Theme sizes are in layout units; this factor, 450 / 1080 or 5/12, turns them into pixels of
    // the frame. The casts round down, so the samples below stay a few pixels away from the edges.
    const float scale = 450.0f / Theme::ReferenceWidth;
    const int header = static_cast<int>(Theme::HeaderHeight * scale),
              tabs = static_cast<int>(Theme::BottomBarHeight * scale);
    EXPECT_TRUE(p.Is(100, 5, Theme::Burgundy));
    EXPECT_TRUE(p.Is(100, header - 2, Theme::Burgundy));
    EXPECT_TRUE(p.Is(100, 400, Theme::Cream));
    EXPECT_TRUE(p.Is(100, 800 - tabs + 4, Theme::White));
    EXPECT_TRUE(p.Is(100, 795, Theme::White));
    // The title is drawn in cream in the middle of the header.
    int title = 0;
    // Counts cream pixels in the 150 middle columns of the header. Its background is burgundy, so
    // only something drawn on top of it can add to the count.
    for (int y = 0; y < header; ++y)
        for (int x = 150; x < 300; ++x) title += p.Is(x, y, Theme::Cream, 30);
    EXPECT_GT(title, 100);

    // World rectangles measure y upwards from the bottom of the screen, while pixel rows run
    // downwards. The content therefore starts at the height of the tab bar and ends at 800 minus
    // the header.
    const Engine::Rect content =
        Engine::RectTransform::Of(*_scene->Find("MainCanvas/Content"))->GetWorldRect();
    EXPECT_NEAR(content.y, tabs, 1.5f) << "content sits on the tab bar";
    EXPECT_NEAR(content.y + content.height, 800 - header, 1.5f) << "and under the header";
}

TEST_F(MainSceneTest, TheBackKeyClosesTheTopSheetThenGoesBackThroughTheTabsAndStaysHome) {
    OnTheHomeTab();
    // Visiting Search before Favorites gives the back key a tab to return to before Home. Wine is
    // displayed before Rating, so Rating is the one on top.
    TabBar().SelectScreen("Search");
    Advance(0.1);
    TabBar().SelectScreen("Favorites");
    Gui().DisplayScreen("Wine");
    Gui().DisplayScreen("Rating");
    Advance(0.5);
    const struct {
        bool rating, wine;
        const char* tab;
    } afterEachBack[] = {
        {false, true, "Favorites"},                          // the dialog on top first
        {false, false, "Favorites"},                         // then the sheet under it
        {false, false, "Search"},                            // then the tab before
        {false, false, "Home"},      {false, false, "Home"}, // and the app stays on its first tab
    };
    for (const auto& step : afterEachBack) {
        Back();
        EXPECT_EQ(Shown("Rating"), step.rating) << step.tab;
        EXPECT_EQ(Shown("Wine"), step.wine) << step.tab;
        EXPECT_EQ(SelectedTab(), step.tab);
        // The selected item and the displayed screen are separate states, so both are checked
        // after each press.
        EXPECT_TRUE(Shown(step.tab));
    }
}

TEST_F(MainSceneTest, TheBackKeyLeavesAGateAndATabTapClosesTheSheetOverTheTabs) {
    OnTheHomeTab();
    Gui().DisplayScreen("CGUScreen");
    Advance(0.1);
    Back();
    EXPECT_TRUE(Shown("CGUScreen")) << "only its own button leaves the terms";
    // The back key has left the gate up, so it is hidden by code; otherwise it would still cover
    // the tabs in the second half.
    Gui().HideScreen("CGUScreen");

    Gui().DisplayScreen("Cart");
    Advance(0.5);
    // Calls the item's click handler directly, so this checks what a tab tap does to the sheet,
    // not whether the pointer reaches the tab.
    _scene->Find("MainCanvas/BottomBar/TabBar/FavoritesTab")
        ->GetComponent<Gui::Components::TabBar::TabBarItem>()
        ->OnClickItem();
    Advance(0.5);
    EXPECT_FALSE(Shown("Cart"));
    EXPECT_EQ(SelectedTab(), "Favorites");
}

// The ripple starts under the finger at every screen size, and never draws over the header or the
// tab bar.
TEST_F(MainSceneTest, TheRippleStartsAtTheTouchAndStaysInsideThePage) {
    // The sizes differ in shape as well as scale: 450 x 800 and 1080 x 1920 have the proportions
    // of the reference layout, the two others are taller.
    const struct { int width, height; } sizes[] = {{360, 780}, {450, 800}, {540, 1200}, {1080, 1920}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        _context->Resize(size.width, size.height);
        _runtime->Service<Engine::UiSystem>().SetScreenSize({float(size.width), float(size.height)});
        OnTheHomeTab();
        // The layout scale is the geometric mean of the width and height ratios. At 450 x 800 both
        // are 5/12 and so is the mean; at 360 x 780 they are 0.333 and 0.406, which gives about
        // 0.368.
        const float scale =
            std::sqrt(size.width / Theme::ReferenceWidth * size.height / Theme::ReferenceHeight);
        const int tabs = static_cast<int>(Theme::BottomBarHeight * scale);
        // A touch just above the tab bar.
        const Engine::Vector2 touch{size.width * 0.3f, tabs + 12.0f};
        Engine::PointerRouter::Current().PointerDown(0, touch);
        _runtime->Step(1.0 / 60);
        Engine::PointerRouter::Current().PointerUp(0, touch);
        // The page is opened by code, not by a control under the finger, so the press and release
        // just before are what tell the ripple where to start.
        Gui().DisplayScreen("About");
        _runtime->Step(1.0 / 60);
        const auto* ripple = _scene->Find("About/RippleArea/Ripple")->GetComponent<Engine::Image>();
        const Engine::Rect start = ripple->GetRectTransform().GetWorldRect();
        // One frame of an in-out ease moves it a hair towards the page's centre.
        const Engine::Vector2 centre{size.width / 2.0f, size.height / 2.0f};
        // The allowance grows with the way to the centre: 2 % of it plus 2 pixels, so 8 pixels for
        // a touch 300 pixels away.
        const float slack = 0.02f * std::hypot(centre.x - touch.x, centre.y - touch.y) + 2;
        EXPECT_NEAR(start.x + start.width / 2, touch.x, slack) << "the ripple starts under the finger";
        EXPECT_NEAR(start.y + start.height / 2, touch.y, slack);

        Advance(0.25);
        Pixels p = Draw();
        int inPage = 0, onBars = 0;
        for (int x = 0; x < size.width; x += 2) {
            // Rows of the frame run downwards: the tab bar is at the bottom.
            for (int y = size.height - tabs + 3; y < size.height; y += 2)
                onBars += p.Is(x, y, Theme::Divider, 6);
            // Samples the strip from 40 to 4 pixels above the tab bar, close to the touch, at 18
            // rows per column. Without a ripple seen here, a count of zero over the bar would
            // prove nothing.
            for (int y = size.height - tabs - 40; y < size.height - tabs - 4; y += 2)
                inPage += p.Is(x, y, Theme::Divider, 6);
        }
        EXPECT_GT(inPage, 20) << "the ripple shows over the page";
        EXPECT_EQ(onBars, 0) << "the ripple draws over the tab bar";
        Gui().HideScreen("About");
        // Lets the page finish closing before the screen is resized, so the next size doesn't
        // start with a ripple still under way.
        Advance(0.6);
    }
}

// Every page over the tabs can be left by a control of its own, and a dialog is a card over the dimmed app.
TEST_F(MainSceneTest, EverySheetAndDialogHasACloseControlAndDialogsDimTheApp) {
    using Kind = AppScenes::PageScreens::Kind;
    OnTheHomeTab();
    int checked = 0;
    // A copy, because the account pages are appended to it and both sets go through the same
    // checks.
    std::vector<AppScenes::PageScreens::Page> pages = AppScenes::PageScreens::Pages();
    for (const auto& page : AppScenes::AccountView::Pages()) pages.push_back(page);
    for (const auto& page : pages) {
        // Full-screen pages count only below GateOrder: from there up they are gates, which must
        // not be left by a close control.
        const bool closable =
            page.kind == Kind::Sheet || page.kind == Kind::Dialog ||
            (page.kind == Kind::FullScreen && page.sortingOrder < AppScenes::PageScreens::GateOrder);
        if (!closable) continue;
        SCOPED_TRACE(page.key);
        Gui().DisplayScreen(page.key);
        Advance(0.5);
        Engine::SceneObject& root = Gui().GetScreen(page.key)->GetSceneObject();
        Engine::SceneObject* close = root.Find("Container/Close");
        // Must stop the test on failure, as the pointer is used on the next line.
        ASSERT_NE(close, nullptr);
        close->GetComponent<Engine::Button>()->Click();
        Advance(0.5);
        EXPECT_FALSE(Shown(page.key)) << "the close control leaves the page";
        if (page.kind == Kind::Dialog) {
            // The root's rectangle stands for the whole screen: the scrim has to match its width
            // exactly, while the card must be narrower and under half its height.
            const Engine::Rect screen = Engine::RectTransform::Of(root)->GetWorldRect();
            const Engine::Rect card = Engine::RectTransform::Of(*root.Find("Container"))->GetWorldRect();
            Engine::SceneObject* scrim = root.Find("Scrim");
            ASSERT_NE(scrim, nullptr);
            EXPECT_EQ(Engine::RectTransform::Of(*scrim)->GetWorldRect().width, screen.width);
            EXPECT_LT(scrim->GetComponent<Engine::Image>()->GetColor().a, 1) << "the app shows through";
            EXPECT_LT(card.width, screen.width);
            EXPECT_LT(card.height, screen.height / 2);
        }
        // Counts the pages really tried, so that an empty list or a filter that skips too much
        // fails at the end instead of passing.
        ++checked;
    }
    // The scan tab's tutorial and camera page are closed by their own buttons, not a close control.
    EXPECT_GE(checked, 10);
}

TEST_F(MainSceneTest, TheLoadingPageTurnsItsCircleOnlyWhileShown) {
    OnTheHomeTab();
    Engine::SceneObject& loader = *Gui().GetScreen("Loading")->GetSceneObject().Find("Container/Loader");
    // Looks at the loader's own flag: it has to be switched off itself, not merely hidden by an
    // inactive parent. Once shown, the check is on the hierarchy, which needs its parents active
    // too.
    EXPECT_FALSE(loader.IsActiveSelf()) << "a hidden loader would spin for nothing";
    Gui().DisplayScreen("Loading");
    Advance(0.3);
    EXPECT_TRUE(loader.IsActiveInHierarchy());
    // The rotation is compared with itself 12 frames later, so any turn counts, whatever its speed
    // or direction.
    const Engine::Quaternion before = loader.GetTransform().GetLocalRotation();
    Advance(0.2);
    EXPECT_FALSE(loader.GetTransform().GetLocalRotation() == before) << "the circle turns";
    Gui().HideScreen("Loading");
    Advance(0.5);
    EXPECT_FALSE(loader.IsActiveSelf());
}

} // namespace
