/*
 * Checks that a write replaces its target whole or leaves it alone, using real files in a
 * temporary folder. The central test forks a child that rewrites a file, kills it after a random
 * delay and inspects what is left. Another plants leftovers under names that carry a process id
 * and expects the cleanup to remove those of dead writers. The code relies on POSIX processes and
 * signals.
 */
#include "engine/io/AtomicFile.h"
#include "tests/support/engine/DeadProcess.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Engine::AtomicFile;

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporary) {
    Testing::TempFolder folder;
    auto path = folder / "cartZev21.json";
    ASSERT_TRUE(AtomicFile::Write(path, "a much longer first content"));
    // Shorter than the first content, so writing in place without truncating would leave a visible
    // tail.
    ASSERT_TRUE(AtomicFile::Write(path, "short"));
    EXPECT_EQ(Testing::ReadFileBytes(path), "short");
    // The empty braces are the end iterator, so this counts entries; a forgotten temporary would
    // make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(AtomicFileTest, AFailedWriteSaysWhyAndLeavesTheTargetAlone) {
    Testing::TempFolder folder;
    auto noFolder = AtomicFile::Write(folder / "missing" / "history.json", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.ErrorText().find("cannot create"), std::string::npos) << noFolder.ErrorText();
    EXPECT_NE(noFolder.ErrorText().find("No such file or directory"), std::string::npos)
        << noFolder.ErrorText();

    auto path = folder / "history.json";
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    std::filesystem::create_directory(folder / "blocker");
    // A file cannot be renamed over a folder, so this write fails at its replacing step, not when
    // it creates its temporary.
    auto onFolder = AtomicFile::Write(folder / "blocker", "x");
    EXPECT_FALSE(onFolder) << "a folder cannot be replaced";
    EXPECT_NE(onFolder.ErrorText().find("cannot replace " + (folder / "blocker").string()), std::string::npos)
        << onFolder.ErrorText();
    EXPECT_EQ(Testing::ReadFileBytes(path), "old");
    // Just history.json and blocker: the failed write took its temporary away.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

// A child killed at a random moment of its write must leave either the old or the new file, whole.
TEST(AtomicFileTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFileWhole) {
    Testing::TempFolder folder;
    auto path = folder / "favorites.json";
    // Different letters and lengths make a cut or mixed file unlike either version.
    const std::string oldBytes(256 * 1024, 'o');
    const std::string newBytes(768 * 1024, 'n');

    auto started = std::chrono::steady_clock::now();
    // Times one full write, so that the delays below suit the speed of the disk.
    ASSERT_TRUE(AtomicFile::Write(path, newBytes));
    auto writeTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);

    std::mt19937 random(7);
    // Delays reach three times the measured write, so kills fall both during and after it. A write
    // of 5000 microseconds gives 0 to 15000; the floor of 200 keeps a range when the write is very
    // fast.
    std::uniform_int_distribution<long> delay(0, std::max<long>(writeTime.count() * 3, 200));
    int keptOld = 0, gotNew = 0;
    for (int run = 0; run < 200; ++run) {
        // Puts the old content back. No sync is needed, since killing a process does not lose data
        // the kernel already holds.
        ASSERT_TRUE(AtomicFile::Write(path, oldBytes, AtomicFile::Sync::None));
        auto child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit so that it neither returns into the test runner nor
        // flushes buffers copied from the parent.
        if (child == 0) ::_exit(AtomicFile::Write(path, newBytes) ? 0 : 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and reaps it. Its status
        // is ignored, as it may have finished before the signal.
        int status = 0;
        ::waitpid(child, &status, 0);

        auto bytes = Testing::ReadFileBytes(path);
        // Comparing inside ASSERT_TRUE keeps hundreds of kilobytes out of the failure message.
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "run " << run << ": " << bytes.size() << " bytes";
        (bytes == oldBytes ? keptOld : gotNew)++;
    }
    // Both outcomes must turn up, or the kills all landed on one side of the rename and the loop
    // proved little.
    EXPECT_GT(keptOld, 0) << "no write was ever interrupted";
    EXPECT_GT(gotNew, 0) << "no write ever finished";
    RecordProperty("kept_old", keptOld);
    RecordProperty("got_new", gotNew);
}

// Temporaries of a writer that died before its rename go; a live writer's, and every other file, stay.
TEST(AtomicFileTest, RemovesOnlyTheTemporariesOfDeadWriters) {
    Testing::TempFolder folder;
    const pid_t dead = Testing::DeadProcessId();
    ASSERT_GT(dead, 0);
    // The test's own id plays the live writer.
    const auto deadPid = std::to_string(dead), livePid = std::to_string(getpid());
    std::filesystem::create_directory(folder / "lists");
    // A name counts as a temporary when it has a leading dot, a target name, the tmp mark, a
    // numeric process id and a number after it. The later rows each break one of these parts and
    // must stay, dead id or not.
    struct Case {
        std::string path;
        bool stays;
    } cases[] = {
        {".cartZev21.json.tmp-" + deadPid + "-0", false},
        {"lists/.favoris.json.tmp-" + deadPid + "-14", false},
        {".cartZev21.json.tmp-" + livePid + "-2", true},
        {"cartZev21.json", true},
        {"notes.json.tmp-" + deadPid + "-1", true}, // not one of ours: no leading dot
        {".history.json.tmp-" + deadPid, true},
        {".history.json.tmp-x" + deadPid + "-1", true},
        {".tmp-" + deadPid + "-1", true},
    };
    for (const auto& c : cases)
        ASSERT_TRUE(AtomicFile::Write(folder / c.path, "x", AtomicFile::Sync::None)) << c.path;

    // One of the two lies in the lists folder, so the cleanup also has to descend into subfolders.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder.Path()), 2);
    for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(folder / c.path), c.stays) << c.path;
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(AtomicFile::RemoveStaleTemporaries(folder / "missing"), 0);
}

} // namespace
