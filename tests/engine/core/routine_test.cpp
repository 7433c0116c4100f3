/*
 * Checks when routines run, wait, resume and end. The tests start small coroutines on a host
 * component, move time on with Step or Advance, and look at flags, frame numbers or a journal that
 * the coroutines write through references. They cover the kinds of wait, nested routines,
 * stopping, exceptions, and the rule that a wait ends on a later frame than the one it began in.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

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
    // 0.49 s leaves the wait just short of its 0.5 s. The next 0.02 s takes it past, to 0.51, and
    // the end-of-frame wait finishes within the same call.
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
    // Suspends this routine until the inner one has run to its end, so the line after it sees the
    // inner one's final value.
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
    // The inner routine ends in this second frame, and the outer one goes on in the same frame
    // without waiting for another.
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
    // The flag was off during frames 1 to 3, so frame 4 is the first one that can find it set.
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
    // 1.01 real seconds are only 0.505 scaled ones at half speed. The second call brings the
    // scaled clock to about 1.005, just past the wait.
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
    // Takes effect at the end of the next frame, well before the 0.2 s are over, so the routine is
    // cancelled while it is still waiting.
    Engine::Destroy(other.GetSceneObject());
    harness.Advance(0.5);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(harness.GetRuntime().Routines().RunningCount(), 0u);
}

// Deactivating ends the routines and does not just pause them: the count drops to 0, and the flag
// stays unset although the time has passed.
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
    // The first increment runs although the routine has already been stopped. The second comes
    // after a wait and is never reached.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

Engine::Routine Throws() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("bad answer");
}

// The exception does not come out of Step. It ends the routine and leaves its text in the log as
// an error.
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
    // 0.05 s is short of the first routine's 0.1 s, and another 0.1 s is enough for both to
    // finish, one after the other.
    harness.Advance(0.05);
    EXPECT_FALSE(second);
    harness.Advance(0.1);
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
}

Engine::Routine InnerThrows(int& value) {
    co_await Engine::NextFrame{};
    value = 1;
    throw std::runtime_error("inner failed");
}

Engine::Routine OuterOf(int& value, bool& resumed) {
    co_await InnerThrows(value);
    resumed = true;
}

TEST_F(RoutineTest, AnExceptionInAnAwaitedRoutineEndsTheAwaitingOneToo) {
    int value = 0;
    bool resumed = false;
    host.StartRoutine(OuterOf(value, resumed));
    // One frame is enough for the inner routine to throw, and the others give the outer one time
    // to resume if it wrongly were to.
    harness.Step(3);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(resumed) << "the awaiting routine does not go on as if the awaited one had succeeded";
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
    EXPECT_TRUE(harness.Log().Contains("A routine of \"host\" threw: inner failed", Engine::LogLevel::Error));
}

// Records the frame it starts in and the frame it resumes in, so a test can compare the two.
Engine::Routine NextFrameFrom(std::uint64_t& startedAt, std::uint64_t& resumedAt) {
    startedAt = Engine::Time::FrameCount();
    co_await Engine::NextFrame{};
    resumedAt = Engine::Time::FrameCount();
}

// Starts a routine from one of the steps that run before the frame's routines.
class EarlyStarter : public Engine::Component {
public:
    enum class From { Start, Update };
    EarlyStarter(From from, std::uint64_t& startedAt, std::uint64_t& resumedAt)
        : _from(from), _startedAt(startedAt), _resumedAt(resumedAt) {}

protected:
    void OnStart() override {
        if (_from == From::Start) StartRoutine(NextFrameFrom(_startedAt, _resumedAt));
    }
    void OnUpdate() override {
        // The update step runs every frame, and starting the routine again would overwrite the
        // frame numbers of the first one.
        if (_from == From::Update && !std::exchange(_started, true))
            StartRoutine(NextFrameFrom(_startedAt, _resumedAt));
    }

private:
    From _from;
    std::uint64_t& _startedAt;
    std::uint64_t& _resumedAt;
    bool _started = false;
};

TEST_F(RoutineTest, NextFrameStartedBeforeTheRoutinePhaseWaitsForTheNextFrame) {
    struct Case {
        const char* from;
        std::function<void(std::uint64_t&, std::uint64_t&)> start;
    };
    const auto fromPhase = [this](Engine::FramePhase phase) {
        return [this, phase](std::uint64_t& startedAt, std::uint64_t& resumedAt) {
            auto& runtime = harness.GetRuntime();
            // Shares the id with the handler, which removes itself on its first call so that only
            // one routine is started.
            auto id = std::make_shared<int>();
            *id = runtime.AddPhaseHandler(phase, [&, id, this] {
                runtime.RemovePhaseHandler(*id);
                host.StartRoutine(NextFrameFrom(startedAt, resumedAt));
            });
        };
    };
    const auto fromComponent = [this](EarlyStarter::From from) {
        return [this, from](std::uint64_t& startedAt, std::uint64_t& resumedAt) {
            scene.CreateObject("starter").AddComponent<EarlyStarter>(from, startedAt, resumedAt);
        };
    };
    // The four places where a routine can start before the frame's routines are resumed. A wait
    // begun there must not end when that phase comes round in the same frame.
    const Case cases[] = {{"network", fromPhase(Engine::FramePhase::Network)},
                          {"first frame", fromComponent(EarlyStarter::From::Start)},
                          {"pointer", fromPhase(Engine::FramePhase::Pointer)},
                          {"update", fromComponent(EarlyStarter::From::Update)}};
    for (const Case& c : cases) {
        std::uint64_t startedAt = 0, resumedAt = 0;
        c.start(startedAt, resumedAt);
        harness.Step(3);
        // Frames count from 1, so 0 would mean that the routine had never started and the next
        // check would prove nothing.
        EXPECT_NE(startedAt, 0u) << c.from;
        EXPECT_EQ(resumedAt, startedAt + 1) << c.from;
    }
}

// Starts a timed wait of its own from its update, on the frame an older wait falls due.
class LateWaiter : public Engine::Component {
public:
    LateWaiter(std::uint64_t onFrame, double seconds, bool& done)
        : _onFrame(onFrame), _seconds(seconds), _done(done) {}

protected:
    void OnUpdate() override {
        if (Engine::Time::FrameCount() == _onFrame) StartRoutine(Timed(false, _seconds, _done));
    }

private:
    std::uint64_t _onFrame;
    double _seconds;
    bool& _done;
};

TEST_F(RoutineTest, AShortWaitStartedMidFrameDoesNotHoldBackOlderDueWaits) {
    // With 0 the new wait's due time is the current time, and with -1 it already lies in the past.
    for (const double seconds : {0.0, -1.0}) {
        // Each pass needs a harness of its own, because the frame number given below counts from a
        // fresh start.
        Testing::Harness own;
        Host& owner = own.EmptyScene().CreateObject("owner").AddComponent<Host>();
        bool older = false, newer = false;
        owner.StartRoutine(Timed(false, 0.4, older));
        // 0.4 s at 60 frames a second is 24 frames, so the new wait starts in the frame where the
        // older one falls due. Its due time is no later than the older one's, yet it may not
        // resume before the next frame, and it must not keep the older one waiting with it.
        owner.GetSceneObject().AddComponent<LateWaiter>(24, seconds, newer);
        own.Step(24);
        EXPECT_TRUE(older) << seconds;
        EXPECT_FALSE(newer) << seconds << ": a wait started this frame is due on the next at the earliest";
        own.Step();
        EXPECT_TRUE(newer) << seconds;
    }
}

} // namespace
