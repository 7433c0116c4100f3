#include "app/core/Managers/CameraPermissionManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Components/Buttons/TutorialButton.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/ArScene/TutorialScreen.h"
#include "app/gui/Screen/MainScene/CameraPermissionScreen.h"
#include "app/gui/Screen/MainScene/ScanScreen.h"
#include "app/gui/Tutorial/Gui/TutorialContainerBuilder.h"
#include "app/gui/Tutorial/TutorialController.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/ScanPages.h"
#include "engine/image/Texture.h"
#include "engine/platform/CameraPermission.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using Engine::PermissionState;
using Managers::GuiManager;

constexpr const char* ScanKey = AppScenes::MainTabBar::ScanKey;

// The scan tab with its tutorial, permission page and dialog over a main scene; the AR scene is a stand-in
// that counts its loads.
struct ScanTab {
    // The harness must be declared first, because the UI helper is built from it and the
    // constructor registers services in its runtime.
    Testing::Harness harness;
    Testing::UiHarness ui{harness};
    int arLoads = 0;

    // The order matters: the preferences and the AR builder are registered before the main scene
    // is built, so its components find them when they start.
    explicit ScanTab(std::shared_ptr<Engine::Preferences> prefs) {
        harness.GetRuntime().SetService<Engine::Preferences>(std::move(prefs));
        // The builder captures this object's address to count loads, so a ScanTab must not be
        // moved while the AR scene can still be loaded.
        Engine::Scenes::RegisterBuilder(Managers::MainManager::ARSCENE_NAME, [this](Engine::Scene& scene) {
            ++arLoads;
            scene.CreateObject("AR Camera");
        });
        harness.BuildScene("Main", [](Engine::Scene& scene) {
            // Only the four pages these tests use are built. They have to exist before Link
            // connects them, and the managers are added after them.
            for (const auto& page : AppScenes::PageScreens::Pages())
                for (const char* key : {"Home", ScanKey, "Tutorial", "CameraPermission"})
                    if (std::string_view(page.key) == key) AppScenes::PageScreens::Build(scene, page);
            AppScenes::ScanPages::Link(scene);
            AppScenes::ScanPages::BuildPermissionDialog(scene);
            scene.CreateObject("MainManager").AddComponent<Managers::MainManager>();
            scene.CreateObject("AnimationManager").AddComponent<Gui::Animations::AnimationManager>();
            scene.CreateObject("GuiManager").AddComponent<GuiManager>();
        });
        harness.Step();
    }

    Engine::CameraPermission& Permission() {
        return harness.GetRuntime().Service<Engine::CameraPermission>();
    }
    // The key must name one of the pages built above, as the screen found is used without a check
    // for null.
    bool Shown(const char* key) { return GuiManager::Instance()->GetScreen(key)->IsDisplay(); }
    bool ArLoaded() { return harness.GetRuntime().GetScenes().IsLoaded(Managers::MainManager::ARSCENE_NAME); }
    // Paths are relative to the page's Container, and a wrong path fails on the null it finds.
    Engine::SceneObject& Part(const char* key, const char* path) {
        return *GuiManager::Instance()->GetScreen(key)->GetSceneObject().Find(std::string("Container/") +
                                                                              path);
    }
    Engine::SceneObject& Container(const char* key) {
        return *GuiManager::Instance()->GetScreen(key)->GetSceneObject().Find("Container");
    }
    bool Active(const char* key, const char* path) { return Part(key, path).IsActiveInHierarchy(); }
    // The dialog is shown and hidden by enabling its canvas, so the object's active state would
    // not answer this. The main scene is loaded first and is therefore at index 0.
    bool DialogShown() {
        return harness.GetRuntime()
            .GetScenes()
            .Loaded()[0]
            ->Find("CameraPermissionDialog")
            ->GetComponent<Engine::Canvas>()
            ->IsEnabled();
    }
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on.
    void Click(const char* key, const char* path) { ASSERT_TRUE(ui.Click(Part(key, path))); }
    void ClickDialog(const char* button) {
        ASSERT_TRUE(ui.Click(*harness.GetRuntime().GetScenes().Loaded()[0]->Find(
            std::string("CameraPermissionDialog/Card/") + button)));
    }
    // Opens the scan tab and lets its entrance end.
    void OpenScanTab() {
        GuiManager::Instance()->DisplayScreen(ScanKey);
        harness.Advance(1.5);
    }
    // One click for each of the three pages, the last of which ends the tutorial. The two frames
    // then leave time for the AR scene to load.
    void FinishTutorial() {
        for (int page = 0; page < 3; ++page) Click("Tutorial", "Next");
        harness.Step(2);
    }
};

TEST(ScanTabRestartTest, TheTutorialComesFirstOnceAndNotAgainAfterARestart) {
    Testing::TempFolder folder;
    {
        // The inner block plays the part of the first run: its end destroys the tab and its
        // preferences before the same database file is opened again.
        auto prefs = Engine::SqlitePreferences::Open(folder / "preferences.db");
        ASSERT_TRUE(prefs);
        ScanTab tab(std::shared_ptr<Engine::Preferences>(std::move(*prefs)));
        tab.Permission().SetState(PermissionState::Granted);
        tab.OpenScanTab();
        EXPECT_TRUE(tab.Shown("Tutorial"));
        EXPECT_FALSE(tab.ArLoaded());
        tab.FinishTutorial();
        EXPECT_FALSE(tab.Shown("Tutorial"));
        EXPECT_TRUE(tab.ArLoaded()) << "the end of the tutorial opens the camera";
        // Leaving the tab unloads the AR scene, so the second opening shows both that the camera
        // comes back and that the tutorial does not, within one run.
        GuiManager::Instance()->HideScreen(ScanKey);
        tab.harness.Advance(1);
        EXPECT_FALSE(tab.ArLoaded());
        tab.OpenScanTab();
        EXPECT_FALSE(tab.Shown("Tutorial"));
        EXPECT_TRUE(tab.ArLoaded());
    }
    auto prefs = Engine::SqlitePreferences::Open(folder / "preferences.db");
    ASSERT_TRUE(prefs);
    // No permission is set this time, so besides the tutorial flag this relies on the grant having
    // outlived the first run.
    ScanTab restarted(std::shared_ptr<Engine::Preferences>(std::move(*prefs)));
    restarted.OpenScanTab();
    EXPECT_FALSE(restarted.Shown("Tutorial"));
    EXPECT_TRUE(restarted.ArLoaded());
}

struct ScanTabTest : ::testing::Test {
    // The test keeps its own pointer to the store so that it can set and read flags beside the
    // tab. It starts empty, so the tutorial is due, and it must be declared before the tab that
    // receives it.
    std::shared_ptr<Engine::MemoryPreferences> prefs = std::make_shared<Engine::MemoryPreferences>();
    ScanTab tab{prefs};
};

TEST_F(ScanTabTest, ClosingTheTutorialOpensTheCameraButOffersItAgainNextTime) {
    tab.Permission().SetState(PermissionState::Granted);
    tab.OpenScanTab();
    // Moving to the second page first gives the final check its meaning: the tutorial has to
    // return to the first page, not to where it was closed.
    tab.Click("Tutorial", "Next");
    tab.Click("Tutorial", "Close");
    tab.harness.Step(2);
    EXPECT_FALSE(tab.Shown("Tutorial"));
    EXPECT_TRUE(tab.ArLoaded());
    // Closing early must not store the 1 that marks the tutorial as watched, or it would not be
    // offered again.
    EXPECT_NE(prefs->GetInt(Static::AppData::TutorialPrefsKey), 1);
    GuiManager::Instance()->HideScreen(ScanKey);
    tab.harness.Advance(1);
    tab.OpenScanTab();
    EXPECT_TRUE(tab.Shown("Tutorial"));
    EXPECT_EQ(tab.Part("Tutorial", "PageTitle").GetComponent<Engine::Text>()->GetText(),
              "Scannez une bouteille")
        << "it starts again from the first page";
}

TEST_F(ScanTabTest, TheTutorialPagesShowBackOnlyAfterTheFirstAndTheLastEndsIt) {
    tab.Permission().SetState(PermissionState::Granted);
    tab.OpenScanTab();
    struct Page {
        const char* title;
        bool back;
        const char* button;
    };
    const Page pages[] = {{"Scannez une bouteille", false, "Suivant"},
                          {"Visez l’étiquette", true, "Suivant"},
                          {"Feuilletez le catalogue", true, "C’est parti !"}};
    // Each page is checked before its click, so the third click is the one that ends the tutorial,
    // and the AR scene must still be absent on every page.
    for (const Page& page : pages) {
        SCOPED_TRACE(page.title);
        EXPECT_EQ(tab.Part("Tutorial", "PageTitle").GetComponent<Engine::Text>()->GetText(), page.title);
        EXPECT_EQ(tab.Active("Tutorial", "Back"), page.back);
        EXPECT_EQ(tab.Part("Tutorial", "Next/Label").GetComponent<Engine::Text>()->GetText(), page.button);
        EXPECT_TRUE(tab.Part("Tutorial", "Illustration").GetComponent<Engine::Image>()->IsEnabled());
        EXPECT_FALSE(tab.ArLoaded());
        tab.Click("Tutorial", "Next");
    }
    // The flag is stored during the last click, before any frame runs, while the AR scene needs
    // the frames that follow.
    EXPECT_EQ(prefs->GetInt(Static::AppData::TutorialPrefsKey), 1);
    tab.harness.Step(2);
    EXPECT_TRUE(tab.ArLoaded());
}

TEST_F(ScanTabTest, ThePageBuilderHidesAMissingPictureAndClearsToItsDefaults) {
    auto& builder = *tab.Container("Tutorial").GetComponent<Tutorial::Gui::TutorialContainerBuilder>();
    auto& image = *builder.illustrationImage.Get();
    // The null stands for the picture, so the builder has to disable the image and still fill in
    // the texts.
    builder.Setup(Tutorial::Data::Base::TutorialPart{"Titre", "Message", nullptr, "Fin"});
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(builder.titleText->GetText(), "Titre");
    EXPECT_EQ(builder.buttonText->GetText(), "Fin");
    builder.Clear();
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(builder.titleText->GetText(), "");
    EXPECT_EQ(builder.messageText->GetText(), "");
    // Clearing empties the title and the message but puts the button back to its default label,
    // replacing the "Fin" set above.
    EXPECT_EQ(builder.buttonText->GetText(), "Suivant");
}

TEST_F(ScanTabTest, TheTutorialButtonShowsItAgainFromTheFirstPageWhenWatched) {
    // The tutorial counts as watched, so only the button can bring it up here.
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    auto& controller = *tab.Container("Tutorial").GetComponent<Tutorial::TutorialController>();
    auto& button = tab.harness.GetRuntime().GetScenes().Loaded()[0]->CreateObject("TutorialButton");
    button.AddComponent<Engine::Button>();
    auto& tutorialButton = button.AddComponent<Gui::Components::Buttons::TutorialButton>();
    tab.harness.Step();
    // Going to the last page, index 2, first makes the expected index 0 proof of a reset.
    controller.DisplayTutorial(2);
    tutorialButton.OnButtonClick();
    EXPECT_TRUE(tab.Shown("Tutorial"));
    EXPECT_EQ(controller.CurrentIndex(), 0);
    tab.Click("Tutorial", "Close");
    tab.harness.Step(2);
    EXPECT_FALSE(tab.ArLoaded()) << "away from the scan tab, the end of the tutorial opens no camera";
}

TEST_F(ScanTabTest, AGrantedPermissionNeverShowsItsPage) {
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    tab.Permission().SetState(PermissionState::Granted);
    tab.OpenScanTab();
    EXPECT_FALSE(tab.Shown("CameraPermission"));
    EXPECT_TRUE(tab.ArLoaded());
}

TEST_F(ScanTabTest, ARefusalShowsTheDeniedStateUntilGrantedInTheSettingsThenRetried) {
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    // No permission state was set, so the app has yet to ask: the page shows its question and the
    // dialog waits for the click.
    tab.OpenScanTab();
    ASSERT_TRUE(tab.Shown("CameraPermission"));
    EXPECT_TRUE(tab.Active("CameraPermission", "Ask"));
    EXPECT_FALSE(tab.Active("CameraPermission", "AndroidDenied"));
    EXPECT_FALSE(tab.Active("CameraPermission", "IosDenied"));
    EXPECT_FALSE(tab.DialogShown());

    tab.Click("CameraPermission", "Ask/AskButton");
    EXPECT_TRUE(tab.DialogShown());
    tab.ClickDialog("Deny");
    tab.harness.Step();
    EXPECT_FALSE(tab.DialogShown());
    EXPECT_FALSE(tab.Active("CameraPermission", "Ask"));
    // Only one of the two denied panels may show, and here it is the Android one.
    EXPECT_TRUE(tab.Active("CameraPermission", "AndroidDenied"));
    EXPECT_FALSE(tab.Active("CameraPermission", "IosDenied"));

    tab.Click("CameraPermission", "AndroidDenied/RetryButton");
    tab.harness.Step(2);
    EXPECT_TRUE(tab.Shown("CameraPermission")) << "still refused: retrying does nothing";
    EXPECT_FALSE(tab.ArLoaded());

    // The state changes behind the app's back, and it is the click on retry that makes the page
    // read it again.
    tab.Permission().SetState(PermissionState::Granted); // in the system settings
    tab.Click("CameraPermission", "AndroidDenied/RetryButton");
    tab.harness.Step(2);
    EXPECT_FALSE(tab.Shown("CameraPermission"));
    EXPECT_TRUE(tab.ArLoaded());
}

TEST_F(ScanTabTest, GrantingInTheDialogOpensTheCameraAndALaterReturnOfFocusAnswersNothing) {
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    tab.OpenScanTab();
    tab.Click("CameraPermission", "Ask/AskButton");
    tab.ClickDialog("Allow");
    tab.harness.Step(2);
    EXPECT_TRUE(tab.ArLoaded());
    EXPECT_FALSE(tab.Shown("CameraPermission"));

    int answers = 0;
    auto& manager = *Managers::CameraPermissionManager::Instance();
    // Going back to the unanswered state makes the request below wait for an answer. A refusal
    // must run the callback just as a grant would.
    tab.Permission().SetState(PermissionState::Ask);
    manager.AskAuthorization([&] { ++answers; });
    tab.Permission().Answer(false);
    EXPECT_EQ(answers, 1);
    // The regained focus must not run the callback again, since the request was already answered:
    // the count stays at 1.
    tab.harness.GetRuntime().NotifyFocusChanged(false);
    tab.harness.GetRuntime().NotifyFocusChanged(true); // the user comes back from another app
    EXPECT_EQ(answers, 1);
}

TEST_F(ScanTabTest, LeavingTheTabHidesItsPagesAndAnArSceneStillLoadingIsUnloaded) {
    tab.OpenScanTab();
    ASSERT_TRUE(tab.Shown("Tutorial"));
    GuiManager::Instance()->HideScreen(ScanKey);
    tab.harness.Advance(1);
    EXPECT_FALSE(tab.Shown("Tutorial"));

    // Back with the camera allowed: the AR scene starts loading, and the tab is left before it is there.
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    tab.Permission().SetState(PermissionState::Granted);
    GuiManager::Instance()->DisplayScreen(ScanKey);
    tab.harness.Step();
    auto& scan = *GuiManager::Instance()
                      ->GetScreen(ScanKey)
                      ->GetSceneObject()
                      .GetComponent<Gui::Screen::MainScene::ScanScreen>();
    // The display is asked for directly and the tab is hidden with no frame in between, so the
    // load is still under way when the tab closes. The count of 1 shows that the load did finish,
    // and only once, before the scene was removed.
    scan.TryToDisplayArScene();
    GuiManager::Instance()->HideScreen(ScanKey);
    tab.harness.Advance(1);
    EXPECT_EQ(tab.arLoads, 1);
    EXPECT_FALSE(tab.ArLoaded()) << "unloaded as soon as it had loaded";
}

TEST_F(ScanTabTest, ComingBackBeforeTheArSceneHasGoneLoadsItAgain) {
    prefs->SetInt(Static::AppData::TutorialPrefsKey, 1);
    tab.Permission().SetState(PermissionState::Granted);
    tab.OpenScanTab();
    ASSERT_TRUE(tab.ArLoaded());
    // The tab left and opened again within the frame: the unload asked for has not run yet.
    auto& main = *Managers::MainManager::Instance();
    // With no Step between these calls, the new request arrives while the unload is still pending.
    // It must not be dropped because the scene still seems to be loaded.
    main.CloseArScene();
    main.shouldDisplayArScene = true;
    main.DisplayArScene();
    tab.harness.Advance(1);
    EXPECT_TRUE(tab.ArLoaded()) << "the camera opens again";
    // The second load shows that the scene was really built again and not merely kept.
    EXPECT_EQ(tab.arLoads, 2);
}

} // namespace
