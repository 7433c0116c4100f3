/*
 * Checks what only the file-backed store can promise: values outlive the object and even a killed
 * process, and unusable files are refused with a message. The tests open the store on a path in a
 * temporary folder, and some open it again, or reach the same file through a raw SQLite connection
 * or a child process, to see what was really written.
 */
#include "engine/storage/SqlitePreferences.h"

#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SqlitePreferencesTest : public testing::Test {
protected:
    // Records a failed open and returns null. It uses EXPECT because ASSERT returns without a
    // value and so does not compile in a function that returns one.
    std::unique_ptr<Engine::SqlitePreferences> Open() {
        auto store = Engine::SqlitePreferences::Open(_file);
        EXPECT_TRUE(store) << store.ErrorText();
        return store ? std::move(store).Value() : nullptr;
    }

    Testing::TempFolder _dir;
    // Built from the folder, so it must stay declared after it.
    std::filesystem::path _file = _dir / Engine::SqlitePreferences::FileName;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopening) {
    {
        // The inner scope destroys this store, so the values below are read by a new one from the
        // file.
        auto store = Open();
        ASSERT_TRUE(store->SetInt("CguAccepted_2021", 1));
        ASSERT_TRUE(store->SetFloat("f", -2.5e-3f));
        ASSERT_TRUE(store->SetString("orvelle", "é{\"a\":1}"));
        ASSERT_TRUE(store->SetInt("gone", 5));
        ASSERT_TRUE(store->DeleteKey("gone"));
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("CguAccepted_2021"), 1);
    EXPECT_EQ(store->GetFloat("f"), -2.5e-3f);
    EXPECT_EQ(store->GetString("orvelle"), "é{\"a\":1}");
    EXPECT_FALSE(store->HasKey("gone"));
}

TEST_F(SqlitePreferencesTest, UsesWriteAheadLog) {
    auto store = Open();
    sqlite3* db = nullptr;
    // Write-ahead mode is recorded in the database file itself, so a second, independent
    // connection can see it.
    ASSERT_EQ(sqlite3_open(_file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* pragma = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &pragma, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(pragma), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0)), "wal");
    sqlite3_finalize(pragma);
    sqlite3_close(db);
}

// A child writes ever larger counters and reports each one after its setter returned; it is killed with
// SIGKILL mid-stream. Every reported write must be in the file.
TEST_F(SqlitePreferencesTest, WriteSurvivesKillRightAfterTheSetterReturns) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves only through _exit, which skips the destructors and exit handlers it shares
    // with the parent, such as the temporary folder's clean-up. Each failure has its own code,
    // which the parent prints.
    if (child == 0) {
        close(pipeFds[0]);
        auto opened = Engine::SqlitePreferences::Open(_file);
        if (!opened) _exit(2);
        auto& store = *opened;
        for (int n = 1;; ++n) {
            if (!store->SetInt("counter", n) || !store->SetString("text", std::to_string(n))) _exit(3);
            if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(4);
        }
    }
    // The parent must drop its own write end, or the draining loop below would wait forever for an
    // end of file once the child is dead.
    close(pipeFds[1]);
    int last = 0, n = 0;
    while (last < 40 && read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
    // Reports still in the pipe after the kill count too, so they are drained before comparing.
    kill(child, SIGKILL);
    while (read(pipeFds[0], &n, sizeof n) == sizeof n) last = n;
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_GE(last, 40);

    auto store = Open();
    // The child may die between a write and its report: with 57 reported, the file may already
    // hold 58. Hence at least, not equal.
    EXPECT_GE(store->GetInt("counter"), last);
    EXPECT_GE(std::stoi(store->GetString("text", "0")), last);
}

TEST_F(SqlitePreferencesTest, UnusableFilesAreRefusedWithAnError) {
    auto missing = Engine::SqlitePreferences::Open(_dir / "missing" / "prefs.db");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.ErrorText().empty());

    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the store opens it.
    std::ofstream(_file) << std::string(4096, 'x');
    auto garbage = Engine::SqlitePreferences::Open(_file);
    EXPECT_FALSE(garbage);
    EXPECT_NE(garbage.ErrorText().find("not a database"), std::string::npos) << garbage.ErrorText();
}

TEST_F(SqlitePreferencesTest, WhereTheWriteAheadLogIsRefusedTheRollbackJournalKeepsTheValues) {
    // SQLite cannot keep a write-ahead log for an in-memory database, so opening must succeed in
    // another journal mode.
    auto opened = Engine::SqlitePreferences::Open(":memory:");
    ASSERT_TRUE(opened) << opened.ErrorText();
    auto& store = *opened;
    ASSERT_TRUE(store->SetString("orvelle", "token"));
    ASSERT_TRUE(store->SetInt("count", 3));
    EXPECT_EQ(store->GetString("orvelle"), "token");
    EXPECT_EQ(store->GetInt("count"), 3);
}

} // namespace
