#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

constexpr double Frame = 1.0 / 60.0;

// A float owned by the test, with a count of writes, animated through callbacks.
struct Probe {
    float value = 0;
    int writes = 0;
    int completions = 0;

    TweenHandle To(float to, float duration, const Object* target = nullptr) {
        return TweenSystem::Current().Animate<float>([this] { return value; },
                                                     [this](float v) {
                                                         value = v;
                                                         ++writes;
                                                     },
                                                     to, duration, target);
    }
};

class TweenSystemTest : public ::testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScenes().CreateScene("Tweens");
};

TEST_F(TweenSystemTest, LinearTweenReachesItsEndAndCompletesOnce) {
    Probe p;
    p.value = 10;
    auto tween = p.To(20, 1).WithEase(Ease::Linear).WhenDone([&] { ++p.completions; });
    runtime.AdvanceSeconds(0.5, Frame);
    EXPECT_NEAR(p.value, 15, 0.01);
    EXPECT_TRUE(tween.IsPlaying());
    runtime.AdvanceSeconds(0.6, Frame);
    EXPECT_FLOAT_EQ(p.value, 20);
    EXPECT_EQ(p.completions, 1);
    EXPECT_FALSE(tween.IsActive());
    runtime.StepFrames(5);
    EXPECT_EQ(p.completions, 1);
}

// Sees a probe in the update and late update steps of each frame.
class Watcher : public Component {
public:
    const Probe* probe = nullptr;
    std::vector<float> updates, lateUpdates;

protected:
    void OnUpdate() override { updates.push_back(probe->value); }
    void OnLateUpdate() override { lateUpdates.push_back(probe->value); }
};

TEST_F(TweenSystemTest, TweensAdvanceAfterUpdatesAndBeforeLateUpdates) {
    Probe p;
    auto& watcher = SceneObject::Create("watcher", scene).AddComponent<Watcher>();
    watcher.probe = &p;
    p.To(4, 4).WithEase(Ease::Linear);
    runtime.StepFrames(2, 1.0);
    EXPECT_EQ(watcher.updates, (std::vector<float>{0, 1}));
    EXPECT_EQ(watcher.lateUpdates, (std::vector<float>{1, 2}));
}

TEST_F(TweenSystemTest, DefaultEaseIsQuadOut) {
    Probe p;
    p.To(1, 1);
    runtime.AdvanceSeconds(0.25, 0.25);
    EXPECT_NEAR(p.value, 0.4375f, 1e-4);
}

TEST_F(TweenSystemTest, BackAndForthLoopIsAtTheTopAtThreeSecondsAndTheBottomAtSix) {
    Probe p;
    auto sweep = p.To(100, 3)
                     .StartingAt(-100.0f)
                     .WithEase(Ease::Linear)
                     .Repeat(TweenHandle::Forever, LoopMode::BackAndForth);
    runtime.AdvanceSeconds(1.5, Frame);
    EXPECT_NEAR(p.value, 0, 0.5);
    runtime.AdvanceSeconds(1.5, Frame);
    EXPECT_NEAR(p.value, 100, 0.5);
    runtime.AdvanceSeconds(1.5, Frame);
    EXPECT_NEAR(p.value, 0, 0.5);
    runtime.AdvanceSeconds(1.5, Frame);
    EXPECT_NEAR(p.value, -100, 0.5);
    runtime.AdvanceSeconds(3, Frame);
    EXPECT_NEAR(p.value, 100, 0.5);
    EXPECT_TRUE(sweep.IsPlaying());
}

TEST_F(TweenSystemTest, FiniteLoopsEndWhereTheirLastCycleEnds) {
    struct Case {
        LoopMode mode;
        int loops;
        float end;
    };
    for (const Case c : {Case{LoopMode::Restart, 3, 10}, Case{LoopMode::BackAndForth, 2, 0},
                         Case{LoopMode::BackAndForth, 3, 10}, Case{LoopMode::Incremental, 3, 30}}) {
        Probe p;
        p.To(10, 0.5f).WithEase(Ease::Linear).Repeat(c.loops, c.mode).WhenDone([&] { ++p.completions; });
        runtime.AdvanceSeconds(0.5 * c.loops - 0.1, Frame);
        EXPECT_EQ(p.completions, 0) << int(c.mode) << " x" << c.loops;
        runtime.AdvanceSeconds(0.2, Frame);
        EXPECT_FLOAT_EQ(p.value, c.end) << int(c.mode) << " x" << c.loops;
        EXPECT_EQ(p.completions, 1) << int(c.mode) << " x" << c.loops;
    }
}

TEST_F(TweenSystemTest, IncrementalLoopsAddUpEveryCycle) {
    Probe p;
    p.To(-40, 0.1f).WithEase(Ease::Linear).Repeat(TweenHandle::Forever, LoopMode::Incremental);
    runtime.AdvanceSeconds(1.0, 0.01);
    EXPECT_NEAR(p.value, -400, 0.5);
    runtime.AdvanceSeconds(0.25, 0.01);
    EXPECT_NEAR(p.value, -500, 0.5);
}

TEST_F(TweenSystemTest, StartValueIsAppliedAtOnceBeforeTheFirstFrame) {
    Probe p;
    p.value = 7;
    p.To(1, 1).StartingAt(0.5f).WithDelay(2);
    EXPECT_FLOAT_EQ(p.value, 0.5f);
    EXPECT_EQ(p.writes, 1);
}

TEST_F(TweenSystemTest, DelayedTweenDoesNothingBeforeItsDelay) {
    Probe p;
    p.value = 3;
    p.To(13, 1).WithEase(Ease::Linear).WithDelay(0.5f);
    p.value = 5; // the start is read when the delay ends, not when the tween is made
    runtime.AdvanceSeconds(0.45, Frame);
    EXPECT_EQ(p.writes, 0);
    EXPECT_FLOAT_EQ(p.value, 5);
    runtime.AdvanceSeconds(0.55, Frame);
    EXPECT_NEAR(p.value, 9, 0.1);
}

TEST_F(TweenSystemTest, KillingATargetsTweensStopsThemWithoutCompletion) {
    SceneObject& object = SceneObject::Create("target", scene);
    SceneObject& other = SceneObject::Create("other", scene);
    Probe a, b, c;
    auto ta = a.To(1, 1, &object).WhenDone([&] { ++a.completions; });
    auto tb = b.To(1, 1, &object).WhenDone([&] { ++b.completions; });
    c.To(1, 1, &other).WhenDone([&] { ++c.completions; });
    runtime.AdvanceSeconds(0.5, Frame);
    const float stoppedAt = a.value;
    EXPECT_EQ(TweenSystem::Current().KillTweensOf(object), 2);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_FLOAT_EQ(a.value, stoppedAt);
    EXPECT_EQ(a.completions + b.completions, 0);
    EXPECT_FLOAT_EQ(c.value, 1);
    EXPECT_EQ(c.completions, 1);
}

TEST_F(TweenSystemTest, DestroyedTargetEndsItsTweensSilently) {
    SceneObject& object = SceneObject::Create("target", scene);
    Probe p;
    auto tween = p.To(1, 1, &object).WhenDone([&] { ++p.completions; });
    runtime.AdvanceSeconds(0.25, Frame);
    Destroy(object);
    runtime.StepFrames(1);
    const int writes = p.writes;
    EXPECT_FALSE(tween.IsActive());
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(p.completions, 0);
    EXPECT_EQ(TweenSystem::Current().RunningCount(), 0u);
}

TEST_F(TweenSystemTest, PausePlayAndRestart) {
    Probe p;
    auto tween = p.To(10, 1).WithEase(Ease::Linear).StartingAt(0.0f);
    runtime.AdvanceSeconds(0.5, Frame);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    const float paused = p.value;
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_FLOAT_EQ(p.value, paused);
    tween.Play();
    runtime.AdvanceSeconds(0.25, Frame);
    EXPECT_NEAR(p.value, 7.5f, 0.1);
    tween.Restart();
    EXPECT_FLOAT_EQ(p.value, 0);
    runtime.AdvanceSeconds(0.25, Frame);
    EXPECT_NEAR(p.value, 2.5f, 0.1);
}

TEST_F(TweenSystemTest, RestartDuringTheDelayAppliesTheStartValueAgain) {
    Probe p;
    auto grow = p.To(1, 0.15f).StartingAt(0.0f).WithDelay(0.5f);
    runtime.AdvanceSeconds(0.25, Frame);
    p.value = 0.7f;
    grow.Restart();
    EXPECT_FLOAT_EQ(p.value, 0);
    runtime.AdvanceSeconds(0.45, Frame);
    EXPECT_FLOAT_EQ(p.value, 0);
}

TEST_F(TweenSystemTest, KeptTweenRestartsAfterItCompletes) {
    Probe p;
    auto tween = p.To(1, 0.5f).StartingAt(0.0f).KeepAfterDone().WhenDone([&] { ++p.completions; });
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Restart();
    EXPECT_FLOAT_EQ(p.value, 0);
    EXPECT_TRUE(tween.IsPlaying());
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_FLOAT_EQ(p.value, 1);
    EXPECT_EQ(p.completions, 2);
}

TEST_F(TweenSystemTest, RealTimeTweensIgnoreTheTimeScale) {
    Time::SetTimeScale(0);
    Probe scaled, real;
    scaled.To(1, 1).WithEase(Ease::Linear);
    real.To(1, 1).WithEase(Ease::Linear).InRealTime();
    runtime.AdvanceSeconds(0.5, Frame);
    Time::SetTimeScale(1);
    EXPECT_EQ(scaled.value, 0);
    EXPECT_NEAR(real.value, 0.5f, 0.01);
}

TEST_F(TweenSystemTest, StaleHandleDoesNotControlTheTweenThatReusesItsSlot) {
    Probe first, second;
    auto old = first.To(1, 0.1f);
    runtime.AdvanceSeconds(0.2, Frame);
    auto fresh = second.To(1, 1);
    ASSERT_EQ(old.Slot(), fresh.Slot());
    old.Kill();
    old.Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenSystemTest, ChainPlaysStepsInOrderAndEachReadsItsStartWhenItBegins) {
    Probe scale, alpha;
    std::vector<std::string> log;
    auto& tweens = TweenSystem::Current();
    tweens.CreateChain()
        .Then(scale.To(1.5f, 0.25f).StartingAt(0.5f).WithEase(Ease::Linear))
        .With(alpha.To(1, 0.25f).WithEase(Ease::Linear))
        .Then(scale.To(1, 0.15f).WithEase(Ease::Linear).WhenDone([&] { log.push_back("shrunk"); }))
        .Wait(0.2f)
        .Call([&] { log.push_back("called"); })
        .WhenDone([&] { log.push_back("chain"); });
    runtime.AdvanceSeconds(0.125, 0.125);
    EXPECT_FLOAT_EQ(scale.value, 1.0f);
    EXPECT_FLOAT_EQ(alpha.value, 0.5f);
    runtime.AdvanceSeconds(0.125 + 0.075, 0.025);
    EXPECT_NEAR(scale.value, 1.25f, 1e-4);
    runtime.AdvanceSeconds(0.1, 0.025);
    EXPECT_FLOAT_EQ(scale.value, 1);
    EXPECT_EQ(log, std::vector<std::string>{"shrunk"});
    runtime.AdvanceSeconds(0.2, 0.025);
    EXPECT_EQ(log, (std::vector<std::string>{"shrunk", "called", "chain"}));
    EXPECT_EQ(tweens.RunningCount(), 0u);
}

TEST_F(TweenSystemTest, RepeatedChainReplaysItsStepsFromTheirStart) {
    Probe p;
    int calls = 0, completions = 0;
    TweenSystem::Current()
        .CreateChain()
        .Then(p.To(1, 0.5f).StartingAt(0.0f).WithEase(Ease::Linear))
        .Then(p.To(2, 0.5f).WithEase(Ease::Linear))
        .Call([&] { ++calls; })
        .Repeat(2)
        .WhenDone([&] { ++completions; });
    runtime.AdvanceSeconds(0.75, 0.05);
    EXPECT_NEAR(p.value, 1.5f, 1e-4);
    runtime.AdvanceSeconds(0.5, 0.05);
    EXPECT_NEAR(p.value, 0.5f, 1e-4);
    EXPECT_EQ(calls, 1);
    runtime.AdvanceSeconds(1, 0.05);
    EXPECT_FLOAT_EQ(p.value, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, KilledChainStopsEveryStep) {
    Probe p;
    int calls = 0;
    auto chain = TweenSystem::Current().CreateChain();
    chain.Then(p.To(1, 0.5f)).Call([&] { ++calls; });
    runtime.AdvanceSeconds(0.25, Frame);
    chain.Kill();
    const int writes = p.writes;
    runtime.AdvanceSeconds(1, Frame);
    EXPECT_EQ(p.writes, writes);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSystemTest, CompletionMayStartTheNextTween) {
    Probe p;
    p.To(1.5f, 0.25f).StartingAt(0.5f).WhenDone([&] { p.To(1, 0.15f).WithEase(Ease::Linear); });
    runtime.AdvanceSeconds(0.25, 0.025);
    EXPECT_FLOAT_EQ(p.value, 1.5f);
    // made during the tween phase, the second tween runs from the next frame
    runtime.AdvanceSeconds(0.025 + 0.075, 0.025);
    EXPECT_NEAR(p.value, 1.25f, 1e-4);
    runtime.AdvanceSeconds(0.1, 0.025);
    EXPECT_FLOAT_EQ(p.value, 1);
}

// Frames of 1/64 s add up to the duration exactly, so the value first reaches 1 in the tween's last step.
TEST_F(TweenSystemTest, ATweenKilledByItsOwnLastWriteDoesNotComplete) {
    Probe p;
    TweenHandle handle;
    int completions = 0, ones = 0;
    handle = TweenSystem::Current().Animate<float>([&] { return p.value; },
                                                   [&](float v) {
                                                       p.value = v;
                                                       if (v != 1.0f) return;
                                                       ++ones;
                                                       handle.Kill();
                                                   },
                                                   1.0f, 0.125f);
    handle.WhenDone([&] { ++completions; });
    runtime.AdvanceSeconds(0.25, 1.0 / 64.0);
    EXPECT_FLOAT_EQ(p.value, 1.0f);
    EXPECT_EQ(ones, 1);
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace Engine
