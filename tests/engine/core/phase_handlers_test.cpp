/*
 * Checks that phase handlers can go away at awkward moments: one removes itself from inside its
 * own call, and others belong to modules destroyed before the runtime.
 */
#include "engine/core/Runtime.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(PhaseHandlersTest, AHandlerThatRemovesItselfLetsTheNextOneRunInTheSameFrame) {
    Testing::Harness harness;
    Engine::Runtime& runtime = harness.GetRuntime();
    std::vector<std::string> calls;
    // The handler needs its own id, which is known only after AddPhaseHandler has returned, so
    // both sides share it through this pointer.
    auto first = std::make_shared<int>();
    *first = runtime.AddPhaseHandler(Engine::FramePhase::Layout, [&, first] {
        calls.push_back("first");
        runtime.RemovePhaseHandler(*first);
    });
    runtime.AddPhaseHandler(Engine::FramePhase::Layout, [&] { calls.push_back("second"); });
    harness.Step(2);
    // The first frame runs both handlers, since the removal must not make the walk skip the next
    // one, and the second frame runs only the one that is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(PhaseHandlersTest, ModulesThatGoBeforeTheRuntimeTakeTheirHandlersAlong) {
    Testing::Harness harness;
    {
        Engine::UiSystem ui;
        Engine::PointerRouter router;
        router.PointerDown(0, {10, 10});
    }
    harness.Step(2); // their handlers would run on freed modules
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

} // namespace
