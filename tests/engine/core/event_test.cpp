/*
 * Tests the engine's event type and the ways a handler stops being called. Handlers can be removed
 * by their connection, replaced by Set, or tied to a component and dropped when it is destroyed.
 * Guarded gives a single callback the same protection outside an event. The tests that destroy
 * something step the harness before they look, because that is when the destruction has taken
 * effect.
 */
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

// Has no behaviour of its own. It is there to own handlers and be destroyed.
struct Listener : Engine::Component {};

TEST(EventTest, AddRemoveSetAndHasListeners) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    EXPECT_FALSE(event.HasListeners());
    auto a = event.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Invoke(1);
    event.Remove(a);
    event.Invoke(2);
    event.Set([&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(3);
    // After "a" is removed, 2 reaches "b" alone, and Set then drops "b", so 3 reaches "c" alone.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2", "c3"}));
    EXPECT_TRUE(event.HasListeners());
    event.Clear();
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, InvokeRunsOnASnapshotSoHandlersMayUnsubscribe) {
    Engine::Event<> event;
    int first = 0, second = 0;
    // Declared before the handler and captured by reference, because the connection is known only
    // once Add has returned.
    Engine::EventConnection self = 0;
    self = event.Add([&] {
        ++first;
        event.Remove(self);
        // Runs once, since the handler has already removed itself. That is why the second Invoke
        // brings the second counter to 1 and not higher.
        event.Add([&] { ++second; });
    });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0) << "a handler added during the call waits for the next one";
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST(EventTest, HandlersBoundToAComponentDisappearWithIt) {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene();
    Engine::Event<> event;
    int calls = 0;
    Listener& listener = scene.CreateObject("listener").AddComponent<Listener>();
    event.Add(listener, [&] { ++calls; });
    event.Invoke();
    Engine::Destroy(listener.GetSceneObject());
    harness.Step();
    EXPECT_FALSE(event.HasListeners());
    event.Invoke();
    // The one call is from before the destruction. A handler that had stayed would have made it 2.
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, GuardedCallbacksAreDroppedOnceTheirTargetIsGone) {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene();
    int calls = 0;
    Listener& listener = scene.CreateObject("listener").AddComponent<Listener>();
    auto answer = Engine::Guarded(listener, [&](int v) { calls += v; });
    answer(2);
    // Only the component is destroyed here and its object stays, so the guard has to follow the
    // component itself.
    Engine::Destroy(listener);
    harness.Step();
    answer(5);
    // Only the first answer was added. Had the second come through, the sum would be 7.
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, AHandlerSetForAnOwnerIsDroppedWithIt) {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene();
    Engine::Event<> event;
    int before = 0, owned = 0;
    event.Add([&] { ++before; });
    Listener& listener = scene.CreateObject("listener").AddComponent<Listener>();
    // The owned handler replaces the unowned one added above, so after the owner is gone none is
    // left to call.
    event.Set(listener, [&] { ++owned; });
    event.Invoke();
    Engine::Destroy(listener.GetSceneObject());
    harness.Step();
    EXPECT_FALSE(event.HasListeners()) << "Set replaced the other handler, and its own went with its owner";
    event.Invoke();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(owned, 1);
}

} // namespace
