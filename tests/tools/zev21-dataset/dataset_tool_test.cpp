// zev21-dataset as a content author runs it: build a dataset from pictures, then find its targets in
// photographs, as text and as JSON.
#include "engine/json/JsonDocument.h"
#include "tests/support/engine/ChildProcess.h"
#include "tests/support/engine/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

const std::string ToolPath = std::string(ZEV21_BINARY_DIR) + "/tools/zev21-dataset/zev21-dataset";
// The tests need OpenCV's example pictures installed at this path.
const std::string Photos = "/usr/share/doc/opencv-doc/examples/data";

struct Run {
    int exitCode;
    std::string output; // standard output and error
};

Run Tool(std::vector<std::string> args) {
    // The program's path goes in front of its arguments, which stay separate strings and need no
    // quoting here.
    args.insert(args.begin(), ToolPath);
    Testing::ChildProcess process(std::move(args), {});
    // The output is collected after the wait, which is given 60 seconds.
    const int code = process.Wait(std::chrono::seconds(60));
    return {code, process.Output()};
}

TEST(DataSetTool, BuildsADatasetAndFindsItsTargetsInPhotographs) {
    Testing::TempFolder folder;
    // A base name without extension: the build adds .xml and .dat to it, and the find command
    // takes it as it is.
    const auto name = (folder / "photos").string();
    auto built = Tool({"build", Photos + "/box.png", Photos + "/graf1.png", "--out", name, "--kind",
                       "picture", "--width", "0.3"});
    // Later steps read this dataset, so a failed build ends the test.
    ASSERT_EQ(built.exitCode, 0) << built.output;
    EXPECT_TRUE(std::filesystem::exists(name + ".xml"));
    EXPECT_TRUE(std::filesystem::exists(name + ".dat"));

    auto text = Tool({"find", name, Photos + "/box_in_scene.png", Photos + "/baboon.jpg"});
    ASSERT_EQ(text.exitCode, 0) << text.output;
    // The target is named after its picture, box.png giving "box". The expected text stops at the
    // bracket, leaving the details after it open.
    EXPECT_NE(text.output.find(Photos + "/box_in_scene.png: box ("), std::string::npos) << text.output;
    // A photograph without a target is a normal result, reported with exit code 0.
    EXPECT_NE(text.output.find(Photos + "/baboon.jpg: no target"), std::string::npos) << text.output;

    // The photograph is a different picture from the graf1.png used in the build, so the target
    // has to be recognised, not matched byte for byte.
    auto json = Tool({"find", name, Photos + "/graf3.png", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.output;
    auto document = Engine::Json::JsonDocument::Parse(json.output);
    const auto root = document.Root();
    ASSERT_TRUE(root.IsArray()) << json.output;
    // The typed zero selects access by index; a plain 0 could also be taken as a null pointer for
    // access by key.
    EXPECT_EQ(root[std::size_t{0}]["targets"][std::size_t{0}]["name"].GetString(), "graf1");
    EXPECT_EQ(root[std::size_t{0}]["targets"][std::size_t{0}]["corners"].Size(), 4u);
}

TEST(DataSetTool, RefusesWhatItCannotUse) {
    Testing::TempFolder folder;
    const auto name = (folder / "set").string();
    // A picture with no texture, a missing picture, a missing dataset.
    auto flat = Tool({"build", Photos + "/gradient.png", "--out", name});
    EXPECT_NE(flat.exitCode, 0);
    EXPECT_NE(flat.output.find("too little texture"), std::string::npos) << flat.output;
    auto missing = Tool({"build", (folder / "none.png").string(), "--out", name});
    // Only the exit code is checked for a missing picture.
    EXPECT_NE(missing.exitCode, 0);
    auto noSet = Tool({"find", name, Photos + "/box.png"});
    EXPECT_NE(noSet.exitCode, 0);
    EXPECT_NE(noSet.output.find("missing"), std::string::npos) << noSet.output;
}

} // namespace
