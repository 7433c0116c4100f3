// App code that throws from the engine's callbacks: the error is logged with where it came from, and the
// frame goes on for everything else.
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Engine::SceneObject;

namespace {

// One value for each callback that Thrower overrides.
enum class Step { Create, Enable, Start, Update, LateUpdate, Disable, Destroy };

// Throws from one lifecycle step, once.
class Thrower : public Engine::Component {
public:
    explicit Thrower(Step step) : _step(step) {}

protected:
    void OnCreate() override { Maybe(Step::Create); }
    void OnEnable() override { Maybe(Step::Enable); }
    void OnStart() override { Maybe(Step::Start); }
    void OnUpdate() override { Maybe(Step::Update); }
    void OnLateUpdate() override { Maybe(Step::LateUpdate); }
    void OnDisable() override { Maybe(Step::Disable); }
    void OnDestroy() override { Maybe(Step::Destroy); }

private:
    void Maybe(Step step) {
        // The flag is exchanged only when the step matches, and it is set before the throw. So
        // Update, which comes every frame, fails in the first one and runs normally afterwards.
        if (step == _step && !std::exchange(_thrown, true)) throw std::runtime_error("broken step");
    }
    Step _step;
    bool _thrown = false;
};

// Counts the frames that reached it, to show that an error elsewhere did not cut a frame short.
struct Counter : Engine::Component {
    int updates = 0, lateUpdates = 0;
    void OnUpdate() override { ++updates; }
    void OnLateUpdate() override { ++lateUpdates; }
};

struct ExceptionsTest : ::testing::Test {
    Testing::Harness harness;
    // Must stay below the harness, which has to exist before it can give out a scene.
    Engine::Scene& scene = harness.EmptyScene();
};

struct StepCase {
    Step step;
    const char* logged;
};

// The fixture is already a GoogleTest test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LifecycleStepThrows : public ExceptionsTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(LifecycleStepThrows, TheErrorNamesTheObjectAndTheFrameGoesOn) {
    const StepCase c = GetParam();
    SceneObject& broken = scene.CreateObject("broken");
    broken.AddComponent<Thrower>(c.step);
    // Created after the broken object, so its updates are the ones that would be lost if the error
    // ended the frame.
    Counter& after = scene.CreateObject("after").AddComponent<Counter>();
    SceneObject& doomed = scene.CreateObject("doomed");
    Engine::WeakRef<SceneObject> doomedRef(&doomed);
    // Queued before the first frame, so the queue has to be flushed in spite of the error.
    Engine::Destroy(doomed);

    harness.Step(2);
    // Switching the object off brings on OnDisable and destroying it OnDestroy, so the run reaches
    // every step of the table whichever one throws.
    broken.SetActive(false);
    Engine::Destroy(broken);
    harness.Step();

    EXPECT_TRUE(harness.Log().Contains(std::string(c.logged) + " of \"broken\" threw: broken step",
                                       Engine::LogLevel::Error));
    // Two frames from the first Step and one from the second make 3.
    EXPECT_EQ(after.updates, 3) << "later components are still updated";
    EXPECT_EQ(after.lateUpdates, 3);
    EXPECT_FALSE(doomedRef) << "the destruction queue is still flushed";
    EXPECT_EQ(scene.Find("broken"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LifecycleStepThrows,
    ::testing::Values(StepCase{Step::Create, "OnCreate"}, StepCase{Step::Enable, "OnEnable"},
                      StepCase{Step::Start, "OnStart"}, StepCase{Step::Update, "OnUpdate"},
                      StepCase{Step::LateUpdate, "OnLateUpdate"}, StepCase{Step::Disable, "OnDisable"},
                      StepCase{Step::Destroy, "OnDestroy"}));

TEST_F(ExceptionsTest, AThrowingEventHandlerLetsTheNextOnesRun) {
    Engine::Event<int> event;
    std::vector<int> seen;
    event.Add([](int) { throw std::runtime_error("handler failed"); });
    event.Add([&](int v) { seen.push_back(v); });
    // Invoked twice to show that the error does not cost the second handler a later call either.
    event.Invoke(7);
    event.Invoke(8);
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
    EXPECT_TRUE(harness.Log().Contains("handler failed", Engine::LogLevel::Error));
}

struct Host : Engine::Component {};

// The condition is taken by value, so it lives in the coroutine's own frame while it waits. The
// flag is a reference and has to outlive the routine.
Engine::Routine WaitsOn(std::function<bool()> condition, bool& resumed) {
    co_await Engine::Until{std::move(condition)};
    resumed = true;
}

TEST_F(ExceptionsTest, AThrowingConditionEndsItsRoutineOnlyAndLaterFramesRun) {
    Host& host = scene.CreateObject("waiter").AddComponent<Host>();
    bool brokenResumed = false, otherResumed = false;
    int frames = 0;
    host.StartRoutine(WaitsOn([]() -> bool { throw std::runtime_error("condition failed"); }, brokenResumed));
    // Counts how often it is asked and turns true the third time. The four frames below are enough
    // for that, and a broken routine that stopped the others would leave the count short.
    host.StartRoutine(WaitsOn([&] { return ++frames == 3; }, otherResumed));
    Counter& counter = scene.CreateObject("counter").AddComponent<Counter>();
    harness.Step(4);
    EXPECT_FALSE(brokenResumed);
    EXPECT_TRUE(otherResumed) << "the other condition is still asked every frame";
    EXPECT_EQ(counter.lateUpdates, 4);
    // Neither routine is left: one ended with its error and the other ran to its end.
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
    EXPECT_TRUE(
        harness.Log().Contains("A routine of \"waiter\" threw: condition failed", Engine::LogLevel::Error));
}

TEST_F(ExceptionsTest, AThrowingTweenCallbackKillsThatTweenOnly) {
    auto& tweens = Engine::TweenSystem::Current();
    float broken = 0, fine = 0;
    int done = 0;
    // The write callback throws, so the tween can never move its value. The done callback is there
    // to prove that it does not count as finished.
    tweens
        .Animate<float>([&] { return broken; }, [](float) { throw std::runtime_error("write failed"); }, 1.0f,
                        0.1f)
        .WhenDone([&] { ++done; });
    // Added after the broken tween, with the same target and duration, so it shows whether the
    // error stops the others.
    tweens.Animate<float>([&] { return fine; }, [&](float v) { fine = v; }, 1.0f, 0.1f);
    Counter& counter = scene.CreateObject("counter").AddComponent<Counter>();
    // Twice the duration of 0.1 seconds, so the working tween has time to reach exactly 1.
    harness.Advance(0.2);
    EXPECT_FLOAT_EQ(fine, 1.0f);
    EXPECT_EQ(done, 0) << "a tween whose write threw does not complete";
    EXPECT_GT(counter.lateUpdates, 0);
    EXPECT_TRUE(harness.Log().Contains("write failed", Engine::LogLevel::Error));
}

} // namespace
