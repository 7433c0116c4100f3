/*
 * Checks the order and merging of saves that a worker runs in the background. A Recorder supplies
 * the write callbacks and can hold one of them, so that a test decides what is still waiting when
 * the next save is asked. Each test waits for the held write to start, queues more work, then
 * releases it and compares the list of writes.
 */
#include "engine/io/FileSaver.h"

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::FileSaver;

// Records the writes in the order the worker runs them; the first one can be held until released, so
// that the saves asked meanwhile queue up behind it.
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> written;
    std::promise<void> started, release;

    FileSaver::Write Writing(std::string what) {
        return [this, what] {
            std::lock_guard lock(mutex);
            written.push_back(what);
        };
    }
    FileSaver::Write Holding(std::string what) {
        // Serves one write per Recorder: a promise can be set only once and gives out its future
        // only once.
        return [this, what] {
            started.set_value();
            release.get_future().wait();
            std::lock_guard lock(mutex);
            written.push_back(what);
        };
    }
};

TEST(FileSaverTest, WaitingSavesOfOnePathCoalesceAndPathsKeepTheirOrder) {
    Recorder recorder;
    FileSaver saver;
    saver.Save("busy", recorder.Holding("busy"));
    // Until "busy" has started it is still waiting, and "busy again" would replace it instead of
    // following it.
    recorder.started.get_future().wait();
    saver.Save("favorites", recorder.Writing("favorites 1"));
    saver.Save("cart", recorder.Writing("cart 1"));
    // Takes over the place of "favorites 1", ahead of "cart 1", rather than joining the end of the
    // queue.
    saver.Save("favorites", recorder.Writing("favorites 2"));
    saver.Save("busy", recorder.Writing("busy again"));
    recorder.release.set_value();
    saver.Flush();
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"busy", "favorites 2", "cart 1", "busy again"}))
        << "a save waiting behind a newer one of its path is dropped; the one being written is not";
}

TEST(FileSaverTest, FlushOfAPathWaitsForItsWriteInProgress) {
    Recorder recorder;
    FileSaver saver;
    saver.Save("favorites", recorder.Holding("favorites"));
    recorder.started.get_future().wait();
    saver.Flush("history"); // nothing of its own pending: returns though another write is held
    // The async policy is needed: a deferred call would not run until get(), and wait_for would
    // report deferred, not timeout.
    auto flushed = std::async(std::launch::async, [&] { saver.Flush("favorites"); });
    EXPECT_EQ(flushed.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    recorder.release.set_value();
    flushed.get();
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"favorites"}));
}

TEST(FileSaverTest, WhatWaitsAtTheEndIsStillWritten) {
    Recorder recorder;
    {
        FileSaver saver;
        saver.Save("busy", recorder.Holding("busy"));
        recorder.started.get_future().wait();
        saver.Save("favorites", recorder.Writing("favorites"));
        saver.Save("cart", recorder.Writing("cart"));
        // Released before the scope closes, so that the saver's destruction has a queue it can
        // finish.
        recorder.release.set_value();
    }
    EXPECT_EQ(recorder.written, (std::vector<std::string>{"busy", "favorites", "cart"}));
}

} // namespace
