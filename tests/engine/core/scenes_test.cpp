/*
 * Drives scene loads and unloads by stepping an engine frame by frame. Every test starts from an
 * empty Main scene and a builder for Extra, whose recorder writes its lifecycle into a journal the
 * test can read. LoadAsync and UnloadAsync leave a request behind, so checks come both before and
 * after harness.Step, while Load called between frames is checked at once. A component that calls
 * Load from inside a frame gets null and sees its scene replaced when that frame ends.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace {

using Engine::SceneObject;

// Member order matters. Recorders still write to the journal while the harness shuts its scenes
// down, and members are destroyed in reverse order, so the journal must be declared first. The
// scenes reference is taken from the harness and has to follow it.
struct ScenesTest : ::testing::Test {
    std::vector<std::string> journal;
    Testing::Harness harness;
    Engine::Scenes& scenes = harness.GetRuntime().GetScenes();

    void SetUp() override {
        harness.EmptyScene("Main");
        // The builder captures this fixture and its journal, so each test has to register it anew.
        Engine::Scenes::RegisterBuilder("Extra", [this](Engine::Scene& scene) {
            scene.CreateObject("camera").AddComponent<Testing::LifecycleRecorder>(journal, "extra");
        });
    }
};

TEST_F(ScenesTest, AdditiveLoadFinishesOnALaterFrameWithTheLoadedEvent) {
    std::vector<std::pair<std::string, Engine::LoadSceneMode>> loaded;
    scenes.SceneLoaded.Add(
        [&](Engine::Scene& s, Engine::LoadSceneMode mode) { loaded.emplace_back(s.GetName(), mode); });

    // Asked between frames, the load stays pending: no scene, no event and an unfinished operation
    // until the next step.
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
    // A scene that is not loaded gives null here, not a finished operation, so callers must test
    // the result.
    EXPECT_EQ(scenes.UnloadAsync("Extra"), nullptr);
}

TEST_F(ScenesTest, ASceneUnloadedFromItsOwnLoadedHandler) {
    // Runs while the frame that finished the load is still going on, so its request falls behind
    // that frame's work.
    scenes.SceneLoaded.Add([&](Engine::Scene& s, Engine::LoadSceneMode) {
        if (s.GetName() == "Extra") scenes.UnloadAsync("Extra");
    });
    scenes.LoadAsync("Extra");
    harness.Step();
    EXPECT_TRUE(scenes.IsLoaded("Extra")) << "the unload asked by the handler waits for the next frame";
    harness.Step();
    EXPECT_FALSE(scenes.IsLoaded("Extra"));
    // The first step takes the scene from create to its one update. The second disables and
    // destroys it without updating it again.
    EXPECT_EQ(journal, (std::vector<std::string>{"extra:create", "extra:enable", "extra:start",
                                                 "extra:update", "extra:disable", "extra:destroy"}));
}

TEST_F(ScenesTest, AnUnknownSceneNameLogsAnErrorAndLoadsNothing) {
    EXPECT_EQ(scenes.Load("Nowhere"), nullptr);
    // Unlike Load, the asynchronous call hands back an operation even for an unknown name, already
    // done, so it can be dereferenced without a null check.
    auto operation = scenes.LoadAsync("Nowhere");
    EXPECT_TRUE(operation->IsDone());
    harness.Step(2);
    EXPECT_FALSE(scenes.IsLoaded("Nowhere"));
    EXPECT_TRUE(scenes.IsLoaded("Main"));
    EXPECT_TRUE(harness.Log().Contains("Nowhere", Engine::LogLevel::Error));
}

TEST_F(ScenesTest, SingleLoadReplacesEveryOtherScene) {
    // Between frames a single load takes effect before the call returns, hence no step ahead of
    // the checks.
    scenes.Load("Extra", Engine::LoadSceneMode::Single);
    EXPECT_FALSE(scenes.IsLoaded("Main"));
    EXPECT_EQ(scenes.GetActive()->GetName(), "Extra");
}

// Loads a scene on its own from its update step, from a handler or from a routine.
class SceneSwitcher : public Engine::Component {
public:
    enum class From { Update, Handler, Routine };
    SceneSwitcher(From from, std::string scene) : _from(from), _scene(std::move(scene)) {}
    Engine::Event<> clicked;
    bool after = false; // set once the call returned: its caller is still alive then

protected:
    void OnCreate() override {
        clicked.Add(*this, [this] { Switch(); });
        if (_from == From::Routine) StartRoutine(SwitchNextFrame(this));
    }
    void OnUpdate() override {
        if (_from == From::Update) Switch();
        // The load is then asked from within an event call, itself nested in the update.
        if (_from == From::Handler) clicked.Invoke();
    }

private:
    static Engine::Routine SwitchNextFrame(SceneSwitcher* self) {
        // Moves the request out of OnCreate and into a later frame, where it is the resumed
        // routine that makes it.
        co_await Engine::NextFrame{};
        self->Switch();
    }
    void Switch() {
        // OnUpdate comes back here in later frames. The exchange returns the old flag, so the
        // first call passes and the others stop before asking for a second load.
        if (std::exchange(_switched, true)) return;
        // Null is the expected answer: during a frame the scene cannot be built yet, so there is
        // nothing to return.
        EXPECT_EQ(Engine::Scenes::Get().Load(_scene, Engine::LoadSceneMode::Single), nullptr);
        after = true;
    }
    From _from;
    std::string _scene;
    bool _switched = false;
};

TEST_F(ScenesTest, ASingleLoadAskedForDuringAFrameHappensAtItsEnd) {
    // Each pass builds Switching as a single scene, which also clears away the Extra left by the
    // pass before.
    for (const auto from :
         {SceneSwitcher::From::Update, SceneSwitcher::From::Handler, SceneSwitcher::From::Routine}) {
        SceneSwitcher* switcher = nullptr;
        harness.BuildScene(
            "Switching",
            [&](Engine::Scene& scene) {
                switcher = &scene.CreateObject("switcher").AddComponent<SceneSwitcher>(from, "Extra");
            },
            Engine::LoadSceneMode::Single);
        // Taken before the steps because the plain pointer dangles once the scene is gone, whereas
        // the weak reference turns false.
        Engine::WeakRef<SceneSwitcher> ref(switcher);
        // The second step gives the routine case time, as it asks for the load only after waiting
        // for a frame.
        harness.Step(2);
        EXPECT_FALSE(ref) << "the caller is gone with its scene";
        EXPECT_TRUE(scenes.IsLoaded("Extra"));
        EXPECT_FALSE(scenes.IsLoaded("Switching"));
        EXPECT_EQ(scenes.GetActive()->GetName(), "Extra");
    }
}

TEST_F(ScenesTest, UnloadedHandlersGetTheNameOfEveryUnloadedScene) {
    std::vector<std::string> unloaded;
    const auto connection =
        scenes.SceneUnloaded.Add([&](const std::string& name) { unloaded.push_back(name); });
    scenes.Load("Extra", Engine::LoadSceneMode::Additive);
    scenes.Load("Extra", Engine::LoadSceneMode::Single);
    scenes.SceneUnloaded.Remove(connection); // the runtime's end unloads again, after `unloaded` is gone
    // The additive load puts Extra beside Main. The single load then drops both, the latest first,
    // and the new Extra is not reported.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Extra", "Main"}));
}

TEST_F(ScenesTest, ObjectsKeptAcrossLoadsSurviveSingleLoads) {
    Engine::SceneObject& manager = scenes.GetByName("Main")->CreateObject("api");
    manager.AddComponent<Testing::LifecycleRecorder>(journal, "api");
    manager.KeepAcrossLoads();
    scenes.Load("Extra", Engine::LoadSceneMode::Single);
    // Loading Extra over itself unloads the first copy, so the kept object has to outlive a second
    // replacement as well.
    scenes.Load("Extra", Engine::LoadSceneMode::Single);
    EXPECT_FALSE(scenes.IsLoaded("Main"));
    ASSERT_NE(scenes.GetByName(Engine::Scenes::KeptSceneName), nullptr);
    // The same address is expected: the object moves into the kept scene and is not copied.
    EXPECT_EQ(scenes.GetByName(Engine::Scenes::KeptSceneName)->Find("api"), &manager);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "api:destroy"), 0);
    EXPECT_EQ(scenes.GetActive()->GetName(), "Extra");

    // A child belongs to its parent's tree, so keeping it by itself is refused with a logged
    // error.
    SceneObject& child = Engine::SceneObject::Create("child", &manager);
    child.KeepAcrossLoads();
    EXPECT_TRUE(harness.Log().Contains("Only a root object", Engine::LogLevel::Error));
}

TEST_F(ScenesTest, LoadingIsAStateAndOperationsReportTheirEnd) {
    auto first = scenes.LoadAsync("Extra");
    EXPECT_EQ(scenes.GetLoadState("Extra"), Engine::SceneLoadState::Loading);
    EXPECT_EQ(scenes.LoadAsync("Extra"), first) << "a second load of a pending scene is the same operation";
    // The unload does not cancel the pending load. One step carries out both in order, which the
    // single create entry below confirms.
    auto unload = scenes.UnloadAsync("Extra");
    ASSERT_NE(unload, nullptr) << "an unload of a pending load is honoured after it";
    EXPECT_EQ(first->Progress(), 0.0f);
    harness.Step();
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Failed());
    EXPECT_EQ(first->Progress(), 1.0f);
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(scenes.GetLoadState("Extra"), Engine::SceneLoadState::NotLoaded);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "extra:create"), 1) << "loaded once, then unloaded";

    // An exception from a builder must not escape the step. It marks the operation as failed,
    // which still counts as done and still fires Completed once.
    Engine::Scenes::RegisterBuilder("Broken", [](Engine::Scene&) { throw std::runtime_error("no data"); });
    auto broken = scenes.LoadAsync("Broken");
    int completed = 0;
    broken->Completed.Add([&] { ++completed; });
    harness.Step();
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(scenes.LoadAsync("Nowhere")->Failed());
}

} // namespace

namespace {

// Loads and unloads asked in the same frame run in the order asked: the last word decides.
TEST_F(ScenesTest, ALoadAskedBehindAPendingUnloadBuildsTheSceneAgain) {
    struct Case {
        const char* name;
        bool loadedFirst;           // the scene is there before the requests
        std::vector<bool> requests; // true: load, false: unload
        bool loaded;                // at the end
        long builds;
    };
    // Traced for the second row: load, unload, load on an absent scene builds twice, because the
    // unload in between keeps the last load from joining the first. Two loads in a row do join, so
    // the fourth row builds once.
    const Case cases[] = {
        {"left then back, loaded", true, {false, true}, true, 1},
        {"left then back while loading", false, {true, false, true}, true, 2},
        {"back then left again", true, {false, true, false}, false, 1},
        {"a load asked twice", false, {true, true}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loadedFirst) {
            scenes.LoadAsync("Extra");
            harness.Step();
        }
        ASSERT_EQ(scenes.IsLoaded("Extra"), c.loadedFirst);
        // Drops the create entry of the preparing load, so that builds counts what the requests
        // caused.
        journal.clear();
        for (bool load : c.requests) {
            if (load)
                scenes.LoadAsync("Extra");
            else
                scenes.UnloadAsync("Extra");
            // The answer follows the latest request: a load behind an unload withdraws the pending
            // state, although the unload still runs.
            EXPECT_EQ(scenes.IsUnloadPending("Extra"), !load);
        }
        harness.Step(2);
        EXPECT_EQ(scenes.IsLoaded("Extra"), c.loaded);
        EXPECT_FALSE(scenes.IsUnloadPending("Extra"));
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "extra:create"), c.builds);
        // Leaves Extra absent for the next row, whatever this one ended with.
        scenes.UnloadAsync("Extra");
        harness.Step();
    }
}

} // namespace
