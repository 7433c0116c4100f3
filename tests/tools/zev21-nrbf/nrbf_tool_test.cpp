/*
 * Runs the built NRBF command-line tool as a separate process and checks its two commands against
 * pairs of fixture files. Decoding a .bin must print exactly the .json beside it, and encoding
 * that .json must give back the same bytes as the .bin, so each pair is tested in both directions.
 * Bad input must end in exit code 1 with a telling message and no output file.
 */
#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

const std::string Tool = std::string(ZEV21_BINARY_DIR) + "/tools/zev21-nrbf/zev21-nrbf";
const std::string Fixtures = std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/";
// Both directions run over this list, so a name added here needs a .bin and a .json in the
// fixtures folder.
const std::vector<std::string> FixtureNames{"favorites_empty", "favorites_two", "cart_two",
                                            "history_three",   "history_null",  "assetbundles21_two",
                                            "datasets_one"};

using Run = Testing::CommandRun;

// Standard error is folded into the captured output: failure messages can be searched for there,
// and a stray message during a good decode would break the exact comparison.
Run RunTool(const std::string& arguments) { return Run::Of(Tool + " " + arguments + " 2>&1"); }

TEST(NrbfToolTest, DecodePrintsEachFixtureAsItsJson) {
    for (auto& name : FixtureNames) {
        SCOPED_TRACE(name);
        auto run = RunTool("decode " + Fixtures + name + ".bin");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output, Testing::ReadFileBytes(Fixtures + name + ".json"));
    }
}

TEST(NrbfToolTest, EncodeWritesEachFixtureFromItsJson) {
    Testing::TempFolder folder;
    for (auto& name : FixtureNames) {
        SCOPED_TRACE(name);
        auto out = (folder / (name + ".bin")).string();
        EXPECT_EQ(RunTool("encode " + Fixtures + name + ".json " + out).exitCode, 0);
        EXPECT_EQ(Testing::ReadFileBytes(out), Testing::ReadFileBytes(Fixtures + name + ".bin"));
    }
}

TEST(NrbfToolTest, BadInputsExitWithOneAndSayWhy) {
    Testing::TempFolder folder;
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return (folder / name).string();
    };
    // The write calls run while this table is built, so the input files exist before the first
    // command starts; absent.bin is deliberately not written.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"decode " + write("text.bin", "not a stream"), "offset 0"},
        {"decode " + (folder / "absent.bin").string(), "cannot open"},
        {"encode " + write("other.json", R"({"class":"Other","data":[]})") + " " +
             (folder / "o.bin").string(),
         "class Other is not a saved list"},
        {"encode " +
             write("broken.json", R"({"class":"DatasetRefList","datasetRefs":[{"datasetName":"x"}]})") + " " +
             (folder / "o.bin").string(),
         "\"version\""},
    };
    for (auto& [arguments, reason] : cases) {
        SCOPED_TRACE(arguments);
        auto run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
    }
    // Both failing encodes name o.bin as their target, so neither may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "o.bin"));
}

} // namespace
