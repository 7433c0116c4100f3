#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

struct Host : Engine::Component {};

struct RoutineTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene();
    Host& host = scene.CreateObject("host").AddComponent<Host>();
};

Engine::Routine Waits(std::vector<std::string>& journal) {
    journal.push_back("begin");
    co_await Engine::NextFrame{};
    journal.push_back("next frame " + std::to_string(Engine::Time::FrameCount()));
    co_await Engine::Seconds{0.5};
    journal.push_back("after 0.5");
    co_await Engine::EndOfFrame{};
    journal.push_back("end of frame");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesInOrder) {
    std::vector<std::string> journal;
    host.StartRoutine(Waits(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    harness.Step();
    EXPECT_EQ(journal.back(), "next frame 1");
    harness.Advance(0.49);
    EXPECT_EQ(journal.size(), 2u);
    harness.Advance(0.02);
    EXPECT_EQ(journal, (std::vector<std::string>{"begin", "next frame 1", "after 0.5", "end of frame"}));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Engine::Routine Inner(int& value) {
    co_await Engine::NextFrame{};
    value = 1;
    co_await Engine::NextFrame{};
    value = 2;
}

Engine::Routine Outer(int& value, bool& done) {
    co_await Inner(value);
    done = value == 2;
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    int value = 0;
    bool done = false;
    host.StartRoutine(Outer(value, done));
    harness.Step();
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(done);
    harness.Step();
    EXPECT_TRUE(done);
}

Engine::Routine WaitUntilFlag(const bool& flag, int& resumedAt) {
    co_await Engine::Until{[&flag] { return flag; }};
    resumedAt = int(Engine::Time::FrameCount());
}

TEST_F(RoutineTest, UntilResumesOnTheFirstFrameTheConditionHolds) {
    bool flag = false;
    int resumedAt = 0;
    host.StartRoutine(WaitUntilFlag(flag, resumedAt));
    harness.Step(3);
    EXPECT_EQ(resumedAt, 0);
    flag = true;
    harness.Step();
    EXPECT_EQ(resumedAt, 4);
}

Engine::Routine Timed(bool real, double seconds, bool& done) {
    if (real)
        co_await Engine::RealSeconds{seconds};
    else
        co_await Engine::Seconds{seconds};
    done = true;
}

TEST_F(RoutineTest, TimeScaleSlowsScaledWaitsOnly) {
    Engine::Time::SetTimeScale(0.5f);
    bool scaled = false, real = false;
    host.StartRoutine(Timed(false, 1.0, scaled));
    host.StartRoutine(Timed(true, 1.0, real));
    harness.Advance(1.01);
    EXPECT_TRUE(real);
    EXPECT_FALSE(scaled);
    harness.Advance(1.0);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StoppingOrDestroyingTheOwnerCancelsWaitingRoutines) {
    bool a = false, b = false;
    Engine::RoutineId id = host.StartRoutine(Timed(false, 0.2, a));
    host.StopRoutine(id);
    EXPECT_FALSE(harness.GetRuntime().Routines().IsRunning(id));

    Host& other = scene.CreateObject("other").AddComponent<Host>();
    other.StartRoutine(Timed(false, 0.2, b));
    Engine::Destroy(other.GetSceneObject());
    harness.Advance(0.5);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(harness.GetRuntime().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    bool done = false;
    host.StartRoutine(Timed(false, 0.2, done));
    host.GetSceneObject().SetActive(false);
    harness.Advance(0.5);
    EXPECT_FALSE(done);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Engine::Routine StopsItself(Host& owner, int& after) {
    co_await Engine::NextFrame{};
    owner.StopAllRoutines();
    ++after; // still runs: the routine ends at its next wait
    co_await Engine::NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    int after = 0;
    host.StartRoutine(StopsItself(host, after));
    harness.Step(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Engine::Routine Throws() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("bad answer");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    host.StartRoutine(Throws());
    harness.Step(2);
    EXPECT_TRUE(harness.Log().Contains("bad answer", Engine::LogLevel::Error));
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Engine::Routine WaitForOther(Engine::RoutineId other, bool& done) {
    co_await Engine::RoutineEnd{other};
    done = true;
}

TEST_F(RoutineTest, RoutineEndWaitsForAnotherRoutine) {
    bool first = false, second = false;
    Engine::RoutineId id = host.StartRoutine(Timed(false, 0.1, first));
    host.StartRoutine(WaitForOther(id, second));
    harness.Advance(0.05);
    EXPECT_FALSE(second);
    harness.Advance(0.1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

} // namespace
