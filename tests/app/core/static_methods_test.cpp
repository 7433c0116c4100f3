/*
 * Covers a set of small helpers: delayed actions, capitalisation, quitting, the object pool,
 * resettable runtime objects and a component search. The fixture provides a scene and a host
 * component on which routines are started. Timing tests move the harness by frames or seconds and
 * compare before and after the due moment. Pool and reset tests use counters to tell how often the
 * code under test called back.
 */
#include "app/core/Helpers/InterfaceHelper.h"
#include "app/core/Static/StaticMethods.h"
#include "app/core/Vantor/Core/ObjectPool.h"
#include "app/core/Vantor/Core/RuntimeObject.h"
#include "app/core/Vantor/Core/RuntimeObjectManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

// Empty on purpose: routines are started on a component, and this is the plainest one that can
// carry them.
struct Host : Engine::Component {};

struct StaticMethodsTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Main");
    Host& host = scene.CreateObject("host").AddComponent<Host>();
};

TEST_F(StaticMethodsTest, WaitAndExecuteMethodRunsOnTheFirstFrameAfterTheDelay) {
    // Zero stands for "not run yet", since the action can run on frame 1 at the earliest.
    std::uint64_t ranAt = 0;
    double ranTime = 0;
    host.StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(0.4, [&] {
        ranAt = Engine::Time::FrameCount();
        ranTime = Engine::Time::GetTime();
    }));
    // Frames last 1/60 s: 23 of them make about 0.383 s, and the 24th reaches 0.4 s, which is when
    // the action must run.
    harness.Step(23); // 23/60 s < 0.4 s
    EXPECT_EQ(ranAt, 0u);
    harness.Step();
    EXPECT_EQ(ranAt, 24u);
    EXPECT_NEAR(ranTime, 0.4, 1e-9);
}

TEST_F(StaticMethodsTest, WaitAndExecuteMethodCountsScaledTimeAndAcceptsANullAction) {
    // At half speed the 0.4 s wait needs 0.8 s of harness time. Advancing 0.5 gives 0.25 scaled
    // seconds, too few; another 0.35 makes 0.425, which is enough.
    Engine::Time::SetTimeScale(0.5f);
    bool ran = false;
    Engine::RoutineId id =
        host.StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(0.4, [&] { ran = true; }));
    // With no action the routine still lasts its full delay, then ends without an error.
    Engine::RoutineId waitOnly = host.StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(0.4, nullptr));
    harness.Advance(0.5);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(harness.GetRuntime().Routines().IsRunning(waitOnly));
    harness.Advance(0.35);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(harness.GetRuntime().Routines().IsRunning(id));
    EXPECT_FALSE(harness.GetRuntime().Routines().IsRunning(waitOnly));
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(StaticMethodsTest, StoppingTheRoutinesCancelsAPendingDelayedAction) {
    bool ran = false;
    host.StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(0.4, [&] { ran = true; }));
    harness.Advance(0.2);
    // Stops the wait halfway through; the second that follows is well past the original due time.
    host.StopAllRoutines();
    harness.Advance(1.0);
    EXPECT_FALSE(ran);
}

TEST_F(StaticMethodsTest, UppercaseFirstCapitalisesEveryWordAndLowersTheRest) {
    // A hyphen starts a new word but an apostrophe does not: "l'hérault" becomes "L'hérault". The
    // accented letters take several bytes in UTF-8, so handling single bytes would not pass.
    const std::pair<std::string, std::string> cases[] = {
        {"CÔTES-DU-RHÔNE", "Côtes-Du-Rhône"},
        {"l'hérault", "L'hérault"},
        {"SAINT ÉMILION GRAND CRU", "Saint Émilion Grand Cru"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Static::StaticMethods::UppercaseFirst(text), expected) << text;
}

TEST_F(StaticMethodsTest, QuitApplicationAsksTheRuntimeToQuit) {
    Static::StaticMethods::QuitApplication();
    // Quitting is a request noted by the runtime, which is still there to be asked about it.
    EXPECT_TRUE(harness.GetRuntime().IsQuitRequested());
}

TEST_F(StaticMethodsTest, ObjectPoolFillsOnItsFirstFrameAndGrowsOnDemand) {
    int built = 0;
    auto& pool = scene.CreateObject("pool").AddComponent<Vantor::Core::ObjectPool>();
    pool.objectTemplate = Engine::Template("item", [&](Engine::SceneObject&) { ++built; });
    pool.startSize = 2;
    // Adding the component builds nothing, which leaves time to set the template and the start
    // size before the first frame.
    EXPECT_EQ(built, 0);
    harness.Step();
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.AvailableCount(), 2u);

    Engine::SceneObject* a = pool.Get();
    Engine::SceneObject* b = pool.Get();
    Engine::SceneObject* c = pool.Get();
    ASSERT_TRUE(a && b && c);
    // Two objects come from the initial fill; the third request finds the pool empty and builds
    // one more.
    EXPECT_EQ(built, 3);
    EXPECT_FALSE(c->IsActiveSelf()) << "the pool does not reactivate what it hands out";
    pool.Return(*a);
    // The returned object is the only free one, so it must come out again instead of a new build.
    EXPECT_EQ(pool.Get(), a);

    // Taken while the object is alive; it turns empty on destruction and so proves, before the
    // next Get, that the pooled object is really gone.
    Engine::WeakRef<Engine::SceneObject> gone(b);
    pool.Return(*b);
    Engine::Destroy(*b);
    harness.Step();
    ASSERT_FALSE(gone);
    Engine::SceneObject* fresh = pool.Get();
    ASSERT_NE(fresh, nullptr) << "a pooled object destroyed elsewhere is skipped";
    // The dead entry is dropped and, with nothing else free, a fourth object is built.
    EXPECT_EQ(built, 4);
}

// Reset returns whether there was anything to change, and the manager uses that answer to choose
// the names it logs.
struct Counter : Vantor::Core::RuntimeObject {
    int value = 0;
    bool Reset() override {
        const bool changed = value != 0;
        value = 0;
        return changed;
    }
};

TEST_F(StaticMethodsTest, InitializeAppResetsEveryRuntimeObjectAndLogsTheChangedOnes) {
    auto clean = std::make_shared<Counter>();
    clean->name = "Clean";
    auto dirty = std::make_shared<Counter>();
    dirty->name = "Dirty";
    dirty->value = 4;
    Engine::Resources::Add("counters/clean", clean);
    Engine::Resources::Add("counters/dirty", dirty);
    Vantor::Core::RuntimeObjectManager::InitializeApp();
    Engine::Resources::Clear();
    // The checks after Clear can still read the objects because the test holds its own shared
    // pointers.
    EXPECT_EQ(dirty->value, 0);
    EXPECT_TRUE(clean->keepLoaded && dirty->keepLoaded);
    // Both objects count as reset, but only the one whose value was not already 0 is listed by
    // name.
    EXPECT_TRUE(harness.Log().Contains(
        "RuntimeObject manager: reset 2 object(s) of type Vantor.Core.RuntimeObject\n- Dirty\n",
        Engine::LogLevel::Info));
}

// Counts its resets, because the value alone could not tell one reset from two.
struct LoadedCounter : Vantor::Core::RuntimeScriptableObject {
    int value = 0;
    int resets = 0;
    bool Reset() override {
        ++resets;
        value = 0;
        return true;
    }
};

TEST_F(StaticMethodsTest, AScriptableRuntimeObjectResetsEachTimeItIsLoaded) {
    auto scriptable = std::make_shared<LoadedCounter>();
    scriptable->value = 3;
    auto plain = std::make_shared<Counter>();
    plain->value = 3;
    Engine::Resources::Add("counters/scriptable", scriptable);
    Engine::Resources::Add("counters/plain", plain);
    // Adding the object to the resources is already enough to reset it; no call to the manager is
    // involved.
    EXPECT_EQ(scriptable->value, 0);
    EXPECT_EQ(plain->value, 3) << "a plain runtime object waits for the app's start";
    scriptable->value = 5;
    // Adding the same object again counts as another load: the 5 goes back to 0 and the reset
    // count reaches 2.
    Engine::Resources::Add("counters/scriptable", scriptable);
    Engine::Resources::Clear();
    EXPECT_EQ(scriptable->resets, 2);
    EXPECT_EQ(scriptable->value, 0);
}

struct Marker : Engine::Component {};

TEST_F(StaticMethodsTest, InterfaceHelperFindsActiveComponentsRootByRoot) {
    Engine::SceneObject& first = scene.CreateObject("first");
    // The marker sits on a child, so the search has to go below the root objects.
    Engine::SceneObject::Create("child", &first).AddComponent<Marker>();
    Engine::SceneObject& hidden = scene.CreateObject("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    auto& last = scene.CreateObject("last").AddComponent<Marker>();
    const auto found = Helpers::InterfaceHelper::Find<Marker>();
    // Three markers exist, but the one on the inactive object is left out. The results follow the
    // order in which the roots were created.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], first.GetChild(0).GetComponent<Marker>());
    EXPECT_EQ(found[1], &last);
}

} // namespace
