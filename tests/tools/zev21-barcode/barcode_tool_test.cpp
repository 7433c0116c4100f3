/*
 * Runs the built barcode program on pictures written to a temporary folder and checks its exit
 * code, plain output, JSON and PDF sheet. The fixture makes a readable code in two formats, a
 * blank picture and a file that is no picture. Each test gets its own fixture, so the files are
 * made afresh.
 */
#include "sdk/barcode/testing/LabelScene.h"
#include "tests/support/engine/CommandRun.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>

namespace {

const std::string Tool = std::string(ZEV21_BINARY_DIR) + "/tools/zev21-barcode/zev21-barcode";

using Run = Testing::CommandRun;

// Standard error is dropped, so the output compared holds standard output alone.
Run RunTool(const std::string& arguments) { return Run::Of(Tool + " " + arguments + " 2>/dev/null"); }

class BarcodeToolTest : public ::testing::Test {
protected:
    BarcodeToolTest() {
        // The sticker is converted from RGB because imwrite takes its channels in BGR order.
        cv::Mat sticker = Sdk::Barcode::Testing::LabelScene::BarcodeSticker("3395711074431", 3), bgr;
        cv::cvtColor(sticker, bgr, cv::COLOR_RGB2BGR);
        cv::imwrite((folder / "code.png").string(), bgr);
        cv::imwrite((folder / "code.jpg").string(), bgr, {cv::IMWRITE_JPEG_QUALITY, 90});
        cv::imwrite((folder / "blank.png").string(), cv::Mat(80, 120, CV_8UC3, cv::Scalar(250, 250, 250)));
        // The name says PNG but the bytes do not decode, which gives the failing input.
        std::ofstream(folder / "text.png") << "not a picture";
    }
    std::string File(const char* name) const { return (folder / name).string(); }
    Testing::TempFolder folder;
};

TEST_F(BarcodeToolTest, PrintsTheCodeOfEachPictureOrNothing) {
    struct Case {
        std::vector<std::string> files;
        int exitCode;
        std::string output;
    };
    // A single picture prints the bare code, while several put the file name before each one. A
    // picture without a code prints nothing and still exits with 0. The unreadable file makes the
    // exit code 1, yet the picture after it is still read.
    for (const auto& c : std::vector<Case>{
             {{File("code.png")}, 0, "3395711074431\n"},
             {{File("blank.png")}, 0, ""},
             {{File("code.jpg"), File("blank.png")}, 0, File("code.jpg") + ": 3395711074431\n"},
             {{File("text.png"), File("code.png")}, 1, File("code.png") + ": 3395711074431\n"},
         }) {
        std::string arguments;
        // The quotes keep each path one shell argument.
        for (const auto& f : c.files) arguments += "'" + f + "' ";
        auto run = RunTool(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << arguments;
        EXPECT_EQ(run.output, c.output) << arguments;
    }
}

TEST_F(BarcodeToolTest, JsonGivesEveryPictureWithItsCodeOrNull) {
    auto run =
        RunTool("--json '" + File("code.png") + "' '" + File("blank.png") + "' '" + File("text.png") + "'");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(R"({"file":")" + File("code.png") + R"(","ean":"3395711074431"})"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(R"({"file":")" + File("blank.png") + R"(","ean":null})"), std::string::npos);
    // The expected text stops after the error key, leaving the wording of the message open.
    EXPECT_NE(run.output.find(R"({"file":")" + File("text.png") + R"(","ean":null,"error":)"),
              std::string::npos);
}

TEST_F(BarcodeToolTest, WritesThePrintableSheet) {
    auto run = RunTool("--sheet '" + File("sheet.pdf") + "' --sheet-wines 7");
    EXPECT_EQ(run.exitCode, 0);
    auto pdf = Testing::ReadFileBytes(File("sheet.pdf"));
    ASSERT_GT(pdf.size(), 1000u);
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // Seven labels: two pages.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

} // namespace
