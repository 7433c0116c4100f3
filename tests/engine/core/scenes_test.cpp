#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "tests/support/Harness.h"
#include "tests/support/LifecycleRecorder.h"

#include <gtest/gtest.h>

namespace {

struct ScenesTest : ::testing::Test {
    std::vector<std::string> journal;
    Testing::Harness harness;
    Engine::Scenes& scenes = harness.GetRuntime().GetScenes();

    void SetUp() override {
        harness.EmptyScene("Main");
        Engine::Scenes::RegisterBuilder("Extra", [this](Engine::Scene& scene) {
            scene.CreateObject("camera").AddComponent<Testing::LifecycleRecorder>(journal, "extra");
        });
    }
};

TEST_F(ScenesTest, AdditiveLoadFinishesOnALaterFrameWithTheLoadedEvent) {
    std::vector<std::pair<std::string, Engine::LoadSceneMode>> loaded;
    scenes.SceneLoaded.Add([&](Engine::Scene& s, Engine::LoadSceneMode mode) { loaded.emplace_back(s.GetName(), mode); });

    auto operation = scenes.LoadAsync("Extra", Engine::LoadSceneMode::Additive);
    EXPECT_FALSE(scenes.IsLoaded("Extra"));
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(loaded.empty());
    harness.Step();
    EXPECT_TRUE(scenes.IsLoaded("Extra"));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(scenes.IsLoaded("Main"));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].first, "Extra");
    EXPECT_EQ(loaded[0].second, Engine::LoadSceneMode::Additive);

    auto unload = scenes.UnloadAsync("Extra");
    ASSERT_NE(unload, nullptr);
    harness.Step(2);
    EXPECT_FALSE(scenes.IsLoaded("Extra"));
    EXPECT_EQ(journal.back(), "extra:destroy");
    EXPECT_EQ(scenes.UnloadAsync("Extra"), nullptr);
}

TEST_F(ScenesTest, ASceneUnloadedFromItsOwnLoadedHandler) {
    scenes.SceneLoaded.Add([&](Engine::Scene& s, Engine::LoadSceneMode) {
        if (s.GetName() == "Extra") scenes.UnloadAsync("Extra");
    });
    scenes.LoadAsync("Extra");
    harness.Step();
    EXPECT_TRUE(scenes.IsLoaded("Extra")) << "the unload asked by the handler waits for the next frame";
    harness.Step();
    EXPECT_FALSE(scenes.IsLoaded("Extra"));
    EXPECT_EQ(journal, (std::vector<std::string>{"extra:create", "extra:enable", "extra:start", "extra:update",
                                                 "extra:disable", "extra:destroy"}));
}

TEST_F(ScenesTest, AnUnknownSceneNameLogsAnErrorAndLoadsNothing) {
    EXPECT_EQ(scenes.Load("Nowhere"), nullptr);
    auto operation = scenes.LoadAsync("Nowhere");
    EXPECT_TRUE(operation->IsDone());
    harness.Step(2);
    EXPECT_FALSE(scenes.IsLoaded("Nowhere"));
    EXPECT_TRUE(scenes.IsLoaded("Main"));
    EXPECT_TRUE(harness.Log().Contains("Nowhere", Engine::LogLevel::Error));
}

TEST_F(ScenesTest, SingleLoadReplacesEveryOtherScene) {
    scenes.Load("Extra", Engine::LoadSceneMode::Single);
    EXPECT_FALSE(scenes.IsLoaded("Main"));
    EXPECT_EQ(scenes.GetActive()->GetName(), "Extra");
}

} // namespace
