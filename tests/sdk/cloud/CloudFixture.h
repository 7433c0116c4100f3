#pragma once
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "sdk/cloud/DocumentStore.h"
#include "sdk/cloud/FileStorage.h"
#include "sdk/cloud/Task.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

namespace Testing {

// A runtime, the real backend on a free loopback port, and the two cloud clients pointed at it.
class CloudFixture : public ::testing::Test {
protected:
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(backend.Port()); }
    Sdk::Cloud::DocumentStore Store() const { return Sdk::Cloud::DocumentStore(BaseUrl() + "/store/"); }
    Sdk::Cloud::FileStorage Files() const { return Sdk::Cloud::FileStorage(BaseUrl() + "/files/"); }

    // Steps frames until the task's continuation has run, and checks that it ran on this thread in a frame
    // after the one the task was settled in.
    template <class T> Sdk::Cloud::Task<T> Await(const Sdk::Cloud::Task<T>& task) {
        // Shared with the continuation, which may outlive this call when the task never completes.
        struct Seen {
            bool continued = false;
            std::uint64_t frame = 0;
            std::thread::id thread;
        };
        auto seen = std::make_shared<Seen>();
        // A task settled before it is awaited was settled in the current frame.
        bool settled = task.IsCompleted();
        std::uint64_t settledFrame = Engine::Time::FrameCount();
        task.ContinueWith([seen](const Sdk::Cloud::Task<T>&) {
            *seen = {true, Engine::Time::FrameCount(), std::this_thread::get_id()};
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!seen->continued && std::chrono::steady_clock::now() < deadline) {
            harness.Step();
            if (task.IsCompleted() && !settled) {
                settled = true;
                settledFrame = Engine::Time::FrameCount();
                EXPECT_FALSE(seen->continued) << "the continuation ran in the frame that settled the task";
            }
            harness.GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
                std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(seen->continued) << "the task did not complete in time";
        EXPECT_EQ(seen->thread, std::this_thread::get_id());
        EXPECT_GT(seen->frame, settledFrame);
        return task;
    }

    Backend::Testing::TestBackend backend;
    Harness harness;
};

} // namespace Testing
