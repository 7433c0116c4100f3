/*
 * Pins down how a Task settles and when those waiting for it run. A task takes its first
 * settlement and ignores later ones; its continuations are not called from the settling call but
 * in a later frame, which the tests bring about with Harness::Step. Routines that co_await a task
 * follow the same timing. Frame numbers are compared with Engine::Time::FrameCount, so the order
 * of Step and Set calls in each test matters.
 */
#include "sdk/cloud/Task.h"

#include "engine/core/Time.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Sdk::Cloud::Task;
using Sdk::Cloud::TaskStatus;

TEST(TaskTest, EachWayOfSettlingIsFinalAndReadable) {
    struct Case {
        const char* name;
        std::function<void(Task<int>&)> settle;
        TaskStatus status;
        // A task without a result reads as 0, the value-initialised int, so Result can be read in
        // every state.
        int result;
        std::string error;
    };
    const Case cases[] = {
        {"result", [](Task<int>& t) { t.SetResult(7); }, TaskStatus::Completed, 7, ""},
        {"error", [](Task<int>& t) { t.SetError("HTTP 500"); }, TaskStatus::Faulted, 0, "HTTP 500"},
        {"cancel", [](Task<int>& t) { t.SetCancelled(); }, TaskStatus::Cancelled, 0,
         "The operation was cancelled"},
    };
    for (const auto& c : cases) {
        Task<int> task;
        EXPECT_FALSE(task.IsCompleted()) << c.name;
        c.settle(task);
        // Later settlements are ignored, whatever their kind.
        EXPECT_FALSE(task.SetResult(9)) << c.name;
        // The return value tells whether the call settled the task. The checks after these calls
        // prove that the status, result and error of the first settlement are still there; a late
        // SetResult would show up as 9.
        EXPECT_FALSE(task.SetError("late")) << c.name;
        EXPECT_FALSE(task.SetCancelled()) << c.name;
        EXPECT_TRUE(task.IsCompleted()) << c.name;
        EXPECT_EQ(task.Status(), c.status) << c.name;
        EXPECT_EQ(task.IsCompletedSuccessfully(), c.status == TaskStatus::Completed) << c.name;
        EXPECT_EQ(task.IsFaulted(), c.status == TaskStatus::Faulted) << c.name;
        EXPECT_EQ(task.IsCancelled(), c.status == TaskStatus::Cancelled) << c.name;
        EXPECT_EQ(task.Result(), c.result) << c.name;
        EXPECT_EQ(task.Error(), c.error) << c.name;
    }
}

TEST(TaskTest, ContinuationsRunInTheNextFrameNeverInsideTheSettlingCall) {
    Testing::Harness harness;
    harness.Step();
    Task<std::string> task;
    std::vector<std::string> order;
    std::uint64_t frame = 0;
    task.ContinueWith([&](const Task<std::string>& t) {
        order.push_back("first " + t.Result());
        frame = Engine::Time::FrameCount();
    });
    task.ContinueWith([&](const Task<std::string>&) { order.push_back("second"); });
    task.SetResult("done");
    // SetResult has returned and nothing has run, so code that settles a task need not expect
    // callbacks in the middle of its own work.
    EXPECT_TRUE(order.empty());
    const auto settledFrame = Engine::Time::FrameCount();
    harness.Step();
    // Continuations run in the order they were added, both within the same frame.
    EXPECT_EQ(order, (std::vector<std::string>{"first done", "second"}));
    EXPECT_EQ(frame, settledFrame + 1);

    // Added after settling: still not at once, and it runs once only.
    task.ContinueWith([&](const Task<std::string>&) { order.push_back("late"); });
    EXPECT_EQ(order.size(), 2u);
    // Three frames pass although one would do, so a continuation that ran again in each frame
    // would push the size beyond 3.
    harness.Step(3);
    EXPECT_EQ(order.back(), "late");
    EXPECT_EQ(order.size(), 3u);
}

TEST(TaskTest, WorkPostedByAContinuationWaitsForTheFollowingFrame) {
    Testing::Harness harness;
    Task<int> first, second;
    std::vector<std::uint64_t> frames;
    first.ContinueWith([&](const Task<int>&) {
        frames.push_back(Engine::Time::FrameCount());
        // This settles the second task while the frame's continuations are being run. Its own
        // continuation must wait: if the first runs in frame n, the second runs in n + 1, so a
        // chain of tasks cannot keep a single frame busy for ever.
        second.SetResult(2);
    });
    second.ContinueWith([&](const Task<int>&) { frames.push_back(Engine::Time::FrameCount()); });
    first.SetResult(1);
    harness.Step(3);
    // Stops the test before the indexing below if a continuation did not run.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST(TaskTest, AThrowingContinuationIsLoggedAndTheOthersStillRun) {
    Testing::Harness harness;
    auto task = Task<int>::FromError("no network");
    bool ran = false;
    // Added first, so that its exception comes before the other continuation has had its turn.
    task.ContinueWith([](const Task<int>&) { throw std::runtime_error("app bug"); });
    task.ContinueWith([&](const Task<int>& t) { ran = t.IsFaulted(); });
    harness.Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(harness.Log().Contains("app bug"));
}

// The tasks are taken by value, so the coroutine keeps its own copies while it is suspended; a
// copy shares its state with the caller's task, which is how a later SetResult reaches it. The
// trace is a reference and must outlive the routine.
Engine::Routine AwaitBoth(Task<int> a, Task<int> b, std::vector<std::string>& trace) {
    trace.push_back("start " + std::to_string(Engine::Time::FrameCount()));
    auto first = co_await a;
    trace.push_back("a=" + std::to_string(first.Result()) + " at " +
                    std::to_string(Engine::Time::FrameCount()));
    auto second = co_await b;
    trace.push_back("b " + second.Error() + " at " + std::to_string(Engine::Time::FrameCount()));
}

TEST(TaskTest, ARoutineAwaitsTasksAndResumesInALaterFrame) {
    Testing::Harness harness;
    Task<int> a;
    auto b = Task<int>::FromError("gone"); // already settled: still resumes in a later frame
    std::vector<std::string> trace;
    harness.GetRuntime().Routines().Start(nullptr, AwaitBoth(a, b, trace));
    harness.Step(2);
    // Just the start line is there: the routine is held at a, and b is not looked at yet although
    // it has already failed.
    ASSERT_EQ(trace.size(), 1u);
    a.SetResult(5);
    const auto settled = Engine::Time::FrameCount();
    harness.Step(3);
    // With a settled in frame s, the routine resumes in s + 1 and only then awaits b. That task is
    // long settled but still costs a frame, hence s + 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"start 0", "a=5 at " + std::to_string(settled + 1),
                                               "b gone at " + std::to_string(settled + 2)}));
}

TEST(TaskTest, AStoppedRoutineIsNotResumed) {
    Testing::Harness harness;
    Task<int> a, b;
    std::vector<std::string> trace;
    auto id = harness.GetRuntime().Routines().Start(nullptr, AwaitBoth(a, b, trace));
    // Start has already run the routine up to its first co_await, so the trace holds its start
    // line. Settling a after the stop must add nothing to it.
    harness.GetRuntime().Routines().Stop(id);
    a.SetResult(1);
    harness.Step(2);
    EXPECT_EQ(trace.size(), 1u);
}

} // namespace
