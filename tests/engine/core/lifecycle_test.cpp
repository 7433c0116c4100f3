/*
 * Pins down the order in which components come to life, run and die. LifecycleRecorder writes its
 * steps into a journal, and the tests build scenes or templates, step frames, switch things on and
 * off or destroy them, then compare the journal with the expected order. Create steps run for a
 * whole group before its enable steps, start and the first update follow in the next frame, and
 * destruction takes effect at a frame's end. Other tests cover parents and transforms, and which
 * components are kept in the update list.
 */
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/LifecycleRecorder.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Engine::SceneObject;
using Testing::LifecycleRecorder;
using Journal = std::vector<std::string>;

namespace {

struct Ticker : Engine::Component {
    // Static because the test has no handle on the instances that Breeder makes. Nothing resets
    // it, so an update in one pass of the test would show in the next as well.
    static inline int updates = 0;
    void OnUpdate() override { ++updates; }
};

struct LifecycleTest : ::testing::Test {
    Journal journal; // outlives the harness, whose teardown still records destroy steps
    Testing::Harness harness;
};

TEST_F(LifecycleTest, CreationStepsRunBeforeAnyFirstFrameAndStartJustBeforeFirstUpdate) {
    LifecycleRecorder* a = nullptr;
    harness.BuildScene("Lifecycle", [&](Engine::Scene& scene) {
        a = &scene.CreateObject("a").AddComponent<LifecycleRecorder>(journal, "a");
        scene.CreateObject("b").AddComponent<LifecycleRecorder>(journal, "b");
    });
    // No frame has run yet: building the scene carries out both steps itself, and all creates come
    // before the first enable.
    EXPECT_EQ(journal, (Journal{"a:create", "b:create", "a:enable", "b:enable"}));
    harness.Step();
    EXPECT_EQ(journal, (Journal{"a:create", "b:create", "a:enable", "b:enable", "a:start", "b:start",
                                "a:update", "b:update"}));
    harness.Step(3);
    // Two recorders with four steps each make 8 entries. Later updates are not written to the
    // journal but only counted, so the counter reads 1 + 3 = 4.
    EXPECT_EQ(journal.size(), 8u) << "first frame and first update happen exactly once";
    EXPECT_EQ(a->updates, 4) << "updated every frame";
}

TEST_F(LifecycleTest, InactiveObjectsRunNothingUntilActivated) {
    LifecycleRecorder* child = nullptr;
    harness.BuildScene("Inactive", [&](Engine::Scene& scene) {
        SceneObject& parent = scene.CreateObject("parent");
        // The parent is switched off before the child exists, so the child never counts as active
        // even though its own flag was not touched.
        parent.SetActive(false);
        child = &SceneObject::Create("child", &parent).AddComponent<LifecycleRecorder>(journal, "child");
    });
    harness.Step(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(child->updates, 0);

    child->GetSceneObject().GetParent()->SetActive(true);
    // The create step was held back until now. Create and enable run inside SetActive, while start
    // and update wait for the next step.
    EXPECT_EQ(journal, (Journal{"child:create", "child:enable"}));
    harness.Step();
    EXPECT_EQ(journal.back(), "child:update");

    child->GetSceneObject().GetParent()->SetActive(false);
    // The disable step also runs inside SetActive and does not wait for a frame.
    EXPECT_EQ(journal.back(), "child:disable");
    const int updates = child->updates;
    harness.Step(3);
    EXPECT_EQ(child->updates, updates);
    child->GetSceneObject().GetParent()->SetActive(true);
    EXPECT_EQ(journal.back(), "child:enable") << "created once, enabled on every activation";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child:create"), 1);
}

// Switching a component off and on again pauses its updates and resumes them, without a second
// start step.
TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedButKeepsItsObject) {
    Engine::Scene& scene = harness.EmptyScene();
    auto& recorder = scene.CreateObject("a").AddComponent<LifecycleRecorder>(journal, "a");
    harness.Step();
    recorder.SetEnabled(false);
    const int updates = recorder.updates;
    harness.Step(2);
    EXPECT_EQ(recorder.updates, updates);
    recorder.SetEnabled(true);
    harness.Step();
    EXPECT_EQ(recorder.updates, updates + 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:start"), 1);
}

TEST_F(LifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& object = scene.CreateObject("doomed");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "doomed");
    // The weak reference turns false once the object is gone, so it can be asked after the
    // destruction, when the plain references to the object and its recorder must no longer be
    // used.
    Engine::WeakRef<SceneObject> ref(&object);
    harness.Step();

    Engine::Destroy(object);
    Engine::Destroy(object); // twice is harmless
    // Destroy only requests the destruction here, so until the next step ends the object can still
    // be found and used.
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    EXPECT_EQ(scene.Find("doomed"), &object);
    EXPECT_EQ(recorder.updates, 1);
    harness.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.Find("doomed"), nullptr);
    EXPECT_EQ(journal.back(), "doomed:destroy");
    // The disable step comes directly before the destroy step, and both run in the frame that
    // removes the object.
    EXPECT_EQ(journal[journal.size() - 2], "doomed:disable");
}

class SelfDestroyer : public Engine::Component {
public:
    Engine::Event<> ping;
    int calls = 0;

protected:
    void OnCreate() override {
        // The event belongs to the component that its own handler destroys. Because destruction
        // waits for the end of the frame, the event is still there when Invoke returns from the
        // handler.
        ping.Add(*this, [this] {
            ++calls;
            Engine::Destroy(GetSceneObject());
        });
    }
    void OnUpdate() override { ping.Invoke(); }
};

TEST_F(LifecycleTest, AHandlerThatDestroysItsOwnObjectIsSafe) {
    Engine::Scene& scene = harness.EmptyScene();
    Engine::WeakRef<SceneObject> ref(&scene.CreateObject("self"));
    ref->AddComponent<SelfDestroyer>();
    // The object goes at the end of the first step, and the other two show that nothing left
    // behind still calls it.
    harness.Step(3);
    EXPECT_FALSE(ref);
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNextFrame) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& object = scene.CreateObject("late");
    harness.Step();
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "late");
    // The object was already live, so create and enable run inside AddComponent, but start and
    // update still need a frame.
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable"}));
    harness.Step();
    EXPECT_EQ(journal, (Journal{"late:create", "late:enable", "late:start", "late:update"}));
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, TemplatesBuildInactiveThenComeToLifeUnderTheirParent) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& parent = scene.CreateObject("list");
    Engine::Template item("item", [&](SceneObject& root) {
        root.AddComponent<LifecycleRecorder>(journal, "root");
        SceneObject::Create("label", &root).AddComponent<LifecycleRecorder>(journal, "label");
        // This check runs while Instantiate is building, when the components have been added but
        // none of their steps may have run.
        EXPECT_TRUE(journal.empty()) << "nothing runs while the template builds";
    });
    SceneObject* made = Engine::Instantiate(item, &parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), &parent);
    // The path starts below the parent, and the root of what was built carries the template's
    // name, so the label is found as "item/label".
    EXPECT_EQ(parent.Find("item/label"), &made->GetChild(0));
    // The root and its child come to life as one group, with both creates before either enable.
    EXPECT_EQ(journal, (Journal{"root:create", "label:create", "root:enable", "label:enable"}));
}

// Instantiate catches what the builder throws, logs its text and returns null, so the caller has
// to check the result.
TEST_F(LifecycleTest, ATemplateThatThrowsLeavesNothingAndLogsAnError) {
    Engine::Scene& scene = harness.EmptyScene();
    Engine::Template broken("broken", [&](SceneObject& root) {
        root.AddComponent<LifecycleRecorder>(journal, "root");
        throw std::runtime_error("missing sprite");
    });
    EXPECT_EQ(Engine::Instantiate(broken, scene), nullptr);
    // A template without a builder also gives null and leaves nothing in the scene.
    EXPECT_EQ(Engine::Instantiate(Engine::Template(), scene), nullptr);
    EXPECT_EQ(scene.GetRootCount(), 0u);
    // The recorder was added but never created, so dropping the unfinished object must not run a
    // disable or destroy step either.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(harness.Log().Contains("missing sprite", Engine::LogLevel::Error));
}

TEST_F(LifecycleTest, ReparentingKeepsOrResetsWorldValues) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& a = scene.CreateObject("a");
    a.GetTransform().SetLocalPosition({10, 0, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& b = scene.CreateObject("b");
    b.GetTransform().SetLocalPosition({4, 2, 0});

    // Passing true keeps the world values, so the local ones are worked out from the parent: (4 -
    // 10) / 2 = -3 and (2 - 0) / 2 = 1. The world scale stays 1 although the parent's is 2.
    b.GetTransform().SetParent(&a.GetTransform(), true);
    EXPECT_EQ(b.GetTransform().GetPosition(), (Engine::Vector3{4, 2, 0}));
    EXPECT_EQ(b.GetTransform().GetLocalPosition(), (Engine::Vector3{-3, 1, 0}));
    EXPECT_EQ(b.GetTransform().GetLossyScale(), (Engine::Vector3{1, 1, 1}));

    // Passing false keeps the local values instead. They stay (-3, 1, 0) through both calls, and
    // under the parent again they give 10 + 2 * -3 = 4 and 0 + 2 * 1 = 2.
    b.GetTransform().SetParent(nullptr, false);
    b.GetTransform().SetParent(&a.GetTransform(), false);
    EXPECT_EQ(b.GetTransform().GetLocalPosition(), (Engine::Vector3{-3, 1, 0}));
    EXPECT_EQ(b.GetTransform().GetPosition(), (Engine::Vector3{4, 2, 0}));
}

TEST_F(LifecycleTest, ComponentsInChildrenRespectTheInactiveFlag) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& root = scene.CreateObject("root");
    root.AddComponent<LifecycleRecorder>(journal, "root");
    SceneObject& hidden = SceneObject::Create("hidden", &root);
    hidden.AddComponent<LifecycleRecorder>(journal, "hidden");
    hidden.SetActive(false);
    SceneObject& deep = SceneObject::Create("deep", &hidden);
    deep.AddComponent<LifecycleRecorder>(journal, "deep");
    SceneObject& plain = SceneObject::Create("plain", &deep);
    // Only the root's own recorder counts. The inactive object hides its whole subtree, so the
    // deep one is left out too, although its own flag is on.
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleRecorder>(false).size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleRecorder>(true).size(), 3u);
    // The search upwards takes no flag and finds the recorder on the direct parent, even though
    // that object sits below an inactive one.
    EXPECT_EQ(plain.GetComponentInParent<LifecycleRecorder>(), deep.GetComponent<LifecycleRecorder>());
}

// Adds an updated child object and an updated component to its own dying object from its disable or
// destroy step.
class Breeder : public Engine::Component {
public:
    enum class From { Disable, Destroy };
    explicit Breeder(From from) : _from(from) {}

protected:
    void OnDisable() override {
        if (_from == From::Disable) Breed();
    }
    void OnDestroy() override {
        if (_from == From::Destroy) Breed();
    }

private:
    // Tries both ways in: a component on a new child and one on the dying object itself. Either
    // could end up in the update list after the object's teardown has begun.
    void Breed() {
        SceneObject::Create("offspring", &GetSceneObject()).AddComponent<Ticker>();
        GetSceneObject().AddComponent<Ticker>();
    }
    From _from;
};

TEST_F(LifecycleTest, WhatADyingObjectMakesInItsLastStepsNeverRuns) {
    // The two steps are tried separately, because what is made in the destroy step comes later in
    // the teardown than what is made in the disable step.
    for (const Breeder::From from : {Breeder::From::Disable, Breeder::From::Destroy}) {
        Engine::Scene& scene = harness.EmptyScene();
        SceneObject& object = scene.CreateObject("dying");
        object.AddComponent<Breeder>(from);
        harness.Step();
        // Breeder has no update step of its own, so its going does not change the count. A higher
        // number afterwards would mean that one of the new components had stayed in the list.
        const std::size_t updated = harness.GetRuntime().UpdateCount();
        Engine::Destroy(object);
        harness.Step(2); // a freed component left in the update list would be called here
        EXPECT_EQ(scene.Find("dying"), nullptr);
        EXPECT_EQ(harness.GetRuntime().UpdateCount(), updated);
        EXPECT_EQ(Ticker::updates, 0);
    }
}

// Calls the base class's update step from its own, as a subclass that adds to a framework class would.
class CallsBase : public Engine::Component {
public:
    int updates = 0, lateUpdates = 0;

protected:
    void OnUpdate() override {
        Component::OnUpdate();
        ++updates;
    }
    void OnLateUpdate() override {
        Component::OnLateUpdate();
        ++lateUpdates;
    }
};

// Overrides its update step privately, and a subclass that adds nothing.
class PrivateUpdate : public Engine::Component {
public:
    int updates = 0;

private:
    void OnUpdate() override { ++updates; }
};
struct InheritsUpdate : PrivateUpdate {};

// What counts is that an update step is overridden. A call to the base step, private access or an
// override inherited from a class in between makes no difference, so three steps give a count of 3
// each.
TEST_F(LifecycleTest, ACallToTheBaseUpdateStepKeepsTheComponentUpdated) {
    Engine::Scene& scene = harness.EmptyScene();
    auto& component = scene.CreateObject("derived").AddComponent<CallsBase>();
    auto& hidden = scene.CreateObject("private").AddComponent<PrivateUpdate>();
    auto& inherited = scene.CreateObject("inherited").AddComponent<InheritsUpdate>();
    harness.Step(3);
    EXPECT_EQ(component.updates, 3);
    EXPECT_EQ(component.lateUpdates, 3);
    EXPECT_EQ(hidden.updates, 3);
    EXPECT_EQ(inherited.updates, 3);
}

// Has no wait, so it runs to its end the moment it is allowed to start, and its journal entry
// marks that moment.
Engine::Routine RecordsAtOnce(Journal& journal) {
    journal.push_back("routine");
    co_return;
}

TEST_F(LifecycleTest, ARoutineStartedByABuilderRunsOnlyAfterTheCreationSteps) {
    harness.BuildScene("Routines", [&](Engine::Scene& scene) {
        auto& a = scene.CreateObject("a").AddComponent<LifecycleRecorder>(journal, "a");
        // Outside a builder a routine runs at once up to its first wait. Here its owner is not
        // alive yet, so the start is held back until the create and enable steps of the whole
        // scene are done.
        a.StartRoutine(RecordsAtOnce(journal));
        scene.CreateObject("b").AddComponent<LifecycleRecorder>(journal, "b");
    });
    EXPECT_EQ(journal, (Journal{"a:create", "b:create", "a:enable", "b:enable", "routine"}));
}

TEST_F(LifecycleTest, ActivatingAnObjectRunsEveryCreationStepBeforeAnyEnableStep) {
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    parent.AddComponent<LifecycleRecorder>(journal, "parent");
    SceneObject::Create("child", &parent).AddComponent<LifecycleRecorder>(journal, "child");
    parent.SetActive(true);
    // With this order an enable step can rely on the create steps of every component in the
    // activated subtree, including those further down.
    EXPECT_EQ(journal, (Journal{"parent:create", "child:create", "parent:enable", "child:enable"}));
}

TEST_F(LifecycleTest, ATemplateThatThrowsLeavesNoneOfTheObjectsItMadeAtTheRoot) {
    Engine::Scene& scene = harness.EmptyScene();
    Engine::Template broken("broken", [&](SceneObject&) {
        // Made without a parent, the object is not below the template's root, so removing that
        // root alone would leave it in the scene.
        SceneObject::Create("stray").AddComponent<LifecycleRecorder>(journal, "stray");
        throw std::runtime_error("missing sprite");
    });
    EXPECT_EQ(Engine::Instantiate(broken, scene), nullptr);
    EXPECT_EQ(scene.GetRootCount(), 0u);
    EXPECT_TRUE(journal.empty()) << "nothing of the template came to life";
}

// Records the state after each change: Built while the object is inactive, Enabled once it is
// active, Started after its first frame and Paused while disabled. Enabling it again leads
// straight back to Started, because the start step runs only once.
TEST_F(LifecycleTest, TheStateFollowsEveryStep) {
    using State = Engine::ComponentState;
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& object = scene.CreateObject("object");
    object.SetActive(false);
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "r");
    std::vector<State> states{recorder.GetState()};
    object.SetActive(true);
    states.push_back(recorder.GetState());
    harness.Step();
    states.push_back(recorder.GetState());
    recorder.SetEnabled(false);
    states.push_back(recorder.GetState());
    recorder.SetEnabled(true);
    states.push_back(recorder.GetState());
    Engine::WeakRef<LifecycleRecorder> ref(&recorder);
    // Destroys only the component, not its object. This too waits for the end of the frame, hence
    // the step before the reference is checked.
    Engine::Destroy(recorder);
    harness.Step();
    EXPECT_EQ(states, (std::vector<State>{State::Built, State::Enabled, State::Started, State::Paused,
                                          State::Started}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:start"), 1);
}

} // namespace
