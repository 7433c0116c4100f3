/*
 * Checks how long the runtime says it can go without running a frame. Tests bring a one-object
 * scene to rest, cause a demand such as a change, a tween, a waiting routine, a registered source
 * or a web request, and read SecondsUntilFrameWanted. A result of 0 means a frame is wanted now, a
 * positive number is a delay in real seconds, and FrameDemand::Never means nothing is pending.
 * Stepping the harness afterwards shows whether the demand ends once it has been served.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Engine::FrameDemand;

struct Host : Engine::Component {};

// A scene with one live component, stepped until its start and first frames are behind it.
struct FrameDemandTest : ::testing::Test {
    // The members are initialised in the order they are declared, and each of the later ones is
    // reached through an earlier one, so the order must stay as it is.
    Testing::Harness harness;
    Engine::Runtime& runtime = harness.GetRuntime();
    Engine::Scene& scene = harness.EmptyScene();
    Host& host = scene.CreateObject("host").AddComponent<Host>();

    // Making the host is itself a change that wants a frame, as the NewObject case shows, so
    // without these steps a test would not begin at rest.
    FrameDemandTest() { harness.Step(3); }
    double Wanted() const { return runtime.SecondsUntilFrameWanted(); }
};

TEST_F(FrameDemandTest, NoFrameIsWantedAtRest) {
    EXPECT_EQ(Wanted(), FrameDemand::Never);
    // An idle frame must not ask for another one, or the runtime would never come to rest.
    harness.Step();
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

// Each case makes a change between frames; the next frame is wanted, and once it (and what it leaves to
// the frame after) has run, the runtime is at rest again.
struct ChangeCase {
    const char* name;
    std::function<void(FrameDemandTest&)> change;
};

// GoogleTest builds a new fixture for each case, so the case that destroys the host takes nothing
// from the others.
class FrameDemandChangeTest : public FrameDemandTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameDemandChangeTest, TheNextFrameIsWantedThenTheRuntimeRestsAgain) {
    GetParam().change(*this);
    EXPECT_EQ(Wanted(), 0);
    // Destruction is why one step may not do: the object goes at the end of the first frame, and
    // the second is the one that no longer shows it.
    harness.Step(2);
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

// A started routine runs at once up to its first wait, so the wait is already pending when the
// test asks for the demand.
Engine::Routine OneFrameThenEnd() { co_await Engine::NextFrame{}; }
Engine::Routine EndOfFrameThenEnd() { co_await Engine::EndOfFrame{}; }

// The last argument turns each case's name into part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDemandChangeTest,
    ::testing::Values(
        ChangeCase{"PointerInput",
                   [](FrameDemandTest&) {
                       Engine::Input::Get().QueuePointer({Engine::PointerPhase::Down, 0, {5, 5}});
                   }},
        ChangeCase{"TextInput", [](FrameDemandTest&) { Engine::Input::Get().QueueText("a"); }},
        ChangeCase{"ExplicitRequest", [](FrameDemandTest& test) { test.runtime.Demand().Request(); }},
        ChangeCase{"NewObject",
                   [](FrameDemandTest& test) { test.scene.CreateObject("late").AddComponent<Host>(); }},
        ChangeCase{"Destruction", [](FrameDemandTest& test) { Engine::Destroy(test.host.GetSceneObject()); }},
        ChangeCase{"NextFrameRoutine",
                   [](FrameDemandTest& test) { test.host.StartRoutine(OneFrameThenEnd()); }},
        ChangeCase{"EndOfFrameRoutine",
                   [](FrameDemandTest& test) { test.host.StartRoutine(EndOfFrameThenEnd()); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrameDemandTest, DestructionAtTheEndOfAFrameWantsTheFrameThatNoLongerShowsIt) {
    Engine::SceneObject& doomed = scene.CreateObject("doomed");
    // Lets the demand made by creating the object pass, so that what is measured below comes from
    // its destruction alone.
    harness.Step(2);
    bool destroyedInFrame = false;
    const int handler = runtime.AddPhaseHandler(Engine::FramePhase::Layout, [&] {
        // The flag limits this to one call, because the reference is no longer valid once the
        // frame has ended.
        if (!destroyedInFrame) Engine::Destroy(doomed);
        destroyedInFrame = true;
    });
    harness.Step();
    runtime.RemovePhaseHandler(handler);
    EXPECT_EQ(Wanted(), 0); // the frame drew it before it went
    harness.Step();
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

TEST_F(FrameDemandTest, FramesAreWantedWhileATweenRuns) {
    float value = 0;
    Engine::TweenSystem::Current().Animate<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f,
                                                  0.5f);
    // Twenty steps of 1/60 s come to about 0.33 s, which is still inside the tween's 0.5 s, so a
    // frame must be wanted after each of them.
    for (int frame = 0; frame < 20; ++frame) {
        harness.Step();
        ASSERT_EQ(Wanted(), 0) << "frame " << frame << ", value " << value;
    }
    // Brings the total to about 0.83 s, well past the tween's end, so the value has reached its
    // target and the demand must stop.
    harness.Advance(0.5);
    harness.Step(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

// The routine keeps a reference to done, so the caller's variable has to live until the routine
// has ended or been stopped.
Engine::Routine WaitThenMark(bool real, double seconds, bool& done) {
    if (real)
        co_await Engine::RealSeconds{seconds};
    else
        co_await Engine::Seconds{seconds};
    done = true;
}

struct TimedCase {
    const char* name;
    bool real;
    float timeScale;
    // Counted from the start of a wait of 2 seconds. A scaled wait at half speed takes 2 / 0.5 = 4
    // real seconds, while a real one takes 2 at either speed.
    double realSecondsUntilDue;
};

class FrameDemandTimedTest : public FrameDemandTest, public ::testing::WithParamInterface<TimedCase> {};

// At rest the host waits as long as the runtime says and lets that time pass without frames; the routine
// then runs in the first frame after it.
TEST_P(FrameDemandTimedTest, ARoutineWaitingOnTimeIsDueWhenItsTimeHasPassedAtRest) {
    const TimedCase& c = GetParam();
    Engine::Time::SetTimeScale(c.timeScale);
    bool done = false;
    host.StartRoutine(WaitThenMark(c.real, 2.0, done));
    harness.Step(); // a wait is due on a later frame than the one that began it
    // The step has used up one frame of 1/60 s, so a due time of 2 leaves about 1.983 and a due
    // time of 4 about 3.983.
    EXPECT_NEAR(Wanted(), c.realSecondsUntilDue - 1.0 / 60, 1e-6);
    // Stops one frame's length short of the due time, so the wait is not over yet and the 1/60 s
    // of the next step completes it.
    runtime.PassIdleTime(Wanted() - 1.0 / 60);
    EXPECT_GT(Wanted(), 0);
    harness.Step();
    EXPECT_TRUE(done);
    harness.Step();
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

INSTANTIATE_TEST_SUITE_P(Waits, FrameDemandTimedTest,
                         ::testing::Values(TimedCase{"Real", true, 1.0f, 2.0},
                                           TimedCase{"Scaled", false, 1.0f, 2.0},
                                           TimedCase{"ScaledAtHalfSpeed", false, 0.5f, 4.0},
                                           TimedCase{"RealAtHalfSpeed", true, 0.5f, 2.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrameDemandTest, AScaledWaitIsNeverDueWhileTimeStandsStill) {
    Engine::Time::SetTimeScale(0);
    bool done = false;
    host.StartRoutine(WaitThenMark(false, 1.0, done));
    harness.Step();
    // With a time scale of 0 the scaled clock gains nothing, so no number of real seconds would
    // bring the wait to its end.
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

TEST_F(FrameDemandTest, ARoutineWaitingForAConditionIsCheckedEveryFrame) {
    bool flag = false, done = false;
    // The lambda takes the flags as parameters because a coroutine keeps its parameters in its own
    // frame. Captures would belong to the temporary lambda, which is gone after this statement
    // while the routine still waits.
    host.StartRoutine([](bool& condition, bool& reached) -> Engine::Routine {
        co_await Engine::Until{[&condition] { return condition; }};
        reached = true;
    }(flag, done));
    harness.Step(5);
    // The condition can turn true without the runtime being told, so the only way to notice is to
    // keep running frames.
    EXPECT_EQ(Wanted(), 0);
    flag = true;
    harness.Step(2);
    EXPECT_TRUE(done);
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

TEST_F(FrameDemandTest, ASourceSaysHowSoonItWantsAFrame) {
    double due = 0.25;
    // The source is asked again on each query, which is why changing due below shows at once
    // without registering it anew.
    const int source = runtime.Demand().AddSource([&] { return due; });
    EXPECT_DOUBLE_EQ(Wanted(), 0.25);
    due = -1; // overdue counts as now
    EXPECT_EQ(Wanted(), 0);
    runtime.Demand().RemoveSource(source);
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

// Between frames the host moves transfers on; an answer wants the frame that completes it, and its
// callback still runs only in that frame's network phase.
TEST_F(FrameDemandTest, ARequestInFlightIsPolledBetweenFramesAndItsAnswerWantsAFrame) {
    auto& net = runtime.Service<Engine::Net::WebRequests>();
    auto fake = std::make_shared<Engine::Net::FakeTransport>();
    net.SetTransport(fake);
    // Holds the answer back until Complete is called, so the request stays in flight over the next
    // frames.
    fake->SetHold(true);
    fake->Respond(Engine::Net::HttpMethod::Get, "http://x/a", {.body = "a"});
    bool answered = false;
    auto request = Engine::Net::WebRequest::Get("http://x/a");
    request->SendWebRequest([&](Engine::Net::WebRequest&) { answered = true; });
    harness.Step(2);
    const double polling = Wanted();
    // Neither 0 nor Never: a request in flight needs no frame at once, but the host has to look at
    // it again within a second.
    EXPECT_GT(polling, 0);
    EXPECT_LT(polling, 1);
    ASSERT_TRUE(fake->Complete(*request));
    // Notices the finished transfer and raises the demand to 0, but leaves the callback alone, as
    // the next check shows.
    net.PollBetweenFrames();
    EXPECT_FALSE(answered);
    EXPECT_EQ(Wanted(), 0);
    harness.Step();
    EXPECT_TRUE(answered);
    harness.Step();
    EXPECT_EQ(Wanted(), FrameDemand::Never);
}

} // namespace
