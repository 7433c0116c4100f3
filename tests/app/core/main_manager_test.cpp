#include "app/core/Managers/MainManager.h"
#include "app/core/Static/AppData.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/strings/Culture.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

using Managers::MainManager;

struct MainManagerTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scenes& scenes = harness.GetRuntime().GetScenes();
    MainManager* manager = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::SceneObject* header = nullptr;

    void SetUp() override {
        // Set before the scene is built, so the manager finds these preferences from its first
        // frame on.
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        Engine::Scenes::RegisterBuilder(MainManager::ARSCENE_NAME, [](Engine::Scene& scene) {
            scene.CreateObject("AR Camera").AddComponent<Engine::Camera>();
        });
        harness.BuildScene("Main", [this](Engine::Scene& scene) {
            camera = &scene.CreateObject("Main Camera").AddComponent<Engine::Camera>();
            header = &scene.CreateObject("Header");
            manager = &scene.CreateObject("MainManager").AddComponent<MainManager>();
            manager->mainCamera = camera;
            manager->mainHeader = header;
        });
        // Runs the manager's first frame; the culture test relies on it and takes no step of its
        // own.
        harness.Step();
    }
};

TEST_F(MainManagerTest, SetsTheFrenchCultureOnItsFirstFrame) {
    EXPECT_EQ(Engine::Strings::Culture::Current().Name(), "fr-FR");
    EXPECT_EQ(MainManager::Instance(), manager);
}

TEST_F(MainManagerTest, TheArSceneTakesOverTheCameraAndHeaderThenGivesThemBack) {
    manager->shouldDisplayArScene = true;
    manager->DisplayArScene();
    // The header goes at the request itself, while the camera is checked only after the step that
    // completes the load.
    EXPECT_FALSE(header->IsActiveSelf());
    harness.Step();
    ASSERT_TRUE(scenes.IsLoaded(MainManager::ARSCENE_NAME));
    EXPECT_FALSE(camera->IsEnabled());

    manager->DisplayArScene(); // already loaded: no second load
    harness.Step(2);
    // Main plus one AR scene; a repeated load would raise the count.
    EXPECT_EQ(scenes.Loaded().size(), 2u);

    manager->CloseArScene();
    EXPECT_FALSE(manager->shouldDisplayArScene);
    EXPECT_TRUE(header->IsActiveSelf());
    EXPECT_TRUE(camera->IsEnabled());
    harness.Step();
    EXPECT_FALSE(scenes.IsLoaded(MainManager::ARSCENE_NAME));
}

TEST_F(MainManagerTest, AnArSceneThatFinishesLoadingAfterTheScanScreenWasLeftIsUnloadedAtOnce) {
    manager->shouldDisplayArScene = true;
    manager->DisplayArScene();
    manager->CloseArScene(); // left before the load finished
    // This step finishes the load, which must leave the camera enabled; the step after it
    // completes the unload.
    harness.Step();
    EXPECT_TRUE(camera->IsEnabled());
    harness.Step();
    EXPECT_FALSE(scenes.IsLoaded(MainManager::ARSCENE_NAME));
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_TRUE(header->IsActiveSelf());
}

TEST_F(MainManagerTest, FirstLaunchAndClosingTheOnboarding) {
    auto& prefs = Engine::Preferences::Current();
    // A missing key and a stored 0 both mean first launch; 1 means it has already happened.
    EXPECT_TRUE(MainManager::IsFirstTimeInApp()) << "no stored key";
    prefs.SetInt(Static::AppData::FirstTimePrefsKey, 1);
    EXPECT_FALSE(MainManager::IsFirstTimeInApp());
    manager->CloseOnBoardingScreen();
    EXPECT_EQ(prefs.GetInt(Static::AppData::FirstTimePrefsKey), 0);
    EXPECT_TRUE(MainManager::IsFirstTimeInApp()) << "offered again at the next start";
}

TEST_F(MainManagerTest, TheFirstLaunchFlagReadsBackAsWritten) {
    auto& prefs = Engine::Preferences::Current();
    // The stored number is the inverse of the flag. The third pair repeats the first to show that
    // a 0 can be turned back into a 1.
    for (const auto& [firstTime, stored] : {std::pair{false, 1}, std::pair{true, 0}, std::pair{false, 1}}) {
        MainManager::SetIsFirstTimeInApp(firstTime);
        EXPECT_EQ(prefs.GetInt(Static::AppData::FirstTimePrefsKey), stored) << firstTime;
        EXPECT_EQ(MainManager::IsFirstTimeInApp(), firstTime);
    }
}

} // namespace
