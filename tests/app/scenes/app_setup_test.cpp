/*
 * Starts the app on a temporary data folder holding one finished save and one half-written
 * temporary, then checks on disk and in the log what the start kept and what it removed.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/scenes/AppSetup.h"
#include "tests/support/engine/DeadProcess.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

namespace {

// A save killed before its rename leaves ".NAME.tmp-PID-N" behind; the next start removes it and keeps
// the saved files.
TEST(AppSetupTest, StartRemovesTheTemporariesOfKilledSaves) {
    Testing::TempFolder data;
    const pid_t dead = Testing::DeadProcessId();
    ASSERT_GT(dead, 0);
    const auto stale = data / (".cartZev21.json.tmp-" + std::to_string(dead) + "-3");
    // The stream is an unnamed object, so the file is written and closed at the end of this
    // statement, before the start looks through the folder.
    std::ofstream(stale) << "{\"half";
    std::ofstream(data / "cartZev21.json") << "{}";

    Testing::Harness harness;
    AppScenes::AppSetup::Options options{ZEV21_SOURCE_DIR "/config/app.json", data.Path().string(), false};
    EXPECT_EQ(AppScenes::AppSetup::Start(harness.GetRuntime(), options),
              AppScenes::AppSetup::Result::Started);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(data / "cartZev21.json"));
    EXPECT_TRUE(harness.Log().Contains("1 unfinished save(s) removed from the data folder"));
}

} // namespace
