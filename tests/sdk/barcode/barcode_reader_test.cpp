/*
 * Checks EAN-13 arithmetic and encoding, then hands BarcodeReader frames made in memory: flat
 * stickers, bars drawn by hand, padded rows, plain noise, and labels rendered on a turned, curved,
 * dimly lit bottle. Every frame reaches Decode as a view over a buffer the test itself owns. The
 * answer has two layers: a result that fails when the frame cannot be used, and inside it an
 * optional that is empty when no code was read. The tests assert the outer layer before they look
 * into the inner one, so a refused frame is not mistaken for a frame without a barcode.
 */
#include "sdk/barcode/BarcodeReader.h"
#include "sdk/barcode/Ean13.h"
#include "sdk/barcode/testing/LabelScene.h"
#include "tests/sdk/barcode/BarcodeLine.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

using Sdk::Barcode::BarcodeReader;
using Sdk::Barcode::Ean13;
using Sdk::Barcode::RgbImageView;
using Sdk::Barcode::Testing::LabelScene;

// Borrows the Mat's pixels without copying them, so the Mat must stay alive while the view is in
// use.
RgbImageView View(const cv::Mat& rgb) {
    // total() * elemSize() counts pixel bytes without row padding, so it matches the stride times
    // the rows just for a continuous Mat. A padded buffer needs a view built by hand.
    return {rgb.data, rgb.total() * rgb.elemSize(), rgb.cols, rgb.rows, int(rgb.step[0])};
}

// The bars of the modules on white, 3 pixels a module, with quiet zones.
cv::Mat Bars(const Ean13::Modules& modules) {
    // The 22 extra modules are two quiet zones of 11, so 95 modules give (95 + 22) * 3 = 351
    // columns, 33 of them white on each side.
    cv::Mat image(120, (Ean13::ModuleCount + 22) * 3, CV_8UC3, cv::Scalar(255, 255, 255));
    // A filled cv::rectangle includes both its corners, hence the - 1 on the right edge: module 0
    // covers columns 33 to 35 and module 1 starts at 36. Without it each bar would spill a pixel
    // into the next module.
    for (int m = 0; m < Ean13::ModuleCount; ++m)
        if (modules[m])
            cv::rectangle(image, {(11 + m) * 3, 10}, {(12 + m) * 3 - 1, 110}, cv::Scalar(0, 0, 0),
                          cv::FILLED);
    return image;
}

TEST(Ean13, ChecksTheLastDigitAgainstTheOthers) {
    struct Case {
        const char* text;
        bool valid;
    };
    // For 400638133393 the digits weighted 1 and 3 in turn sum to 20 + 3 * 23 = 89, so the check
    // digit is 1, which brings the total to 90. The invalid rows have a wrong last digit, 12
    // digits, 14 digits, a letter among 13 characters, and no text.
    for (auto c : std::vector<Case>{{"4006381333931", true},
                                    {"9780143007234", true},
                                    {"4006381333932", false},
                                    {"400638133393", false},
                                    {"40063813339310", false},
                                    {"40063813339a1", false},
                                    {"", false}})
        EXPECT_EQ(Ean13::IsValid(c.text), c.valid) << c.text;
    EXPECT_EQ(Ean13::CheckDigit("400638133393"), 1);
    // Eleven digits are one short of the twelve a check digit is computed from; -1 cannot be
    // confused with a digit.
    EXPECT_EQ(Ean13::CheckDigit("40063813339"), -1);
}

TEST(Ean13, EncodesGuardsAroundTheDigits) {
    auto modules = Ean13::Encode("4006381333931");
    // The layout is 3 guard modules, 6 digits of 7, 5 middle modules, 6 digits of 7 and 3 guard
    // modules: the middle guard starts at 3 + 42 = 45, and the end guard takes the last three.
    std::vector<bool> start(modules.begin(), modules.begin() + 3),
        middle(modules.begin() + 45, modules.begin() + 50), end(modules.end() - 3, modules.end());
    EXPECT_EQ(start, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(middle, (std::vector<bool>{false, true, false, true, false}));
    EXPECT_EQ(end, (std::vector<bool>{true, false, true}));
    // Every digit has two bars and two spaces, so 30 bars in all with the guards' six.
    int bars = 0;
    // A bar is counted at its first dark module, one with no dark module before it; the m == 0
    // test comes first so that modules[-1] is not read. Twelve digits are drawn as bars, the
    // thirteenth being carried by the left half's parity, so 12 * 2 + 6 = 30.
    for (int m = 0; m < Ean13::ModuleCount; ++m) bars += modules[m] && (m == 0 || !modules[m - 1]);
    EXPECT_EQ(bars, 30);
    // A number whose check digit is wrong encodes to all light modules, not to bars that say
    // something else.
    auto invalid = Ean13::Encode("4006381333932");
    EXPECT_TRUE(std::none_of(invalid.begin(), invalid.end(), [](bool dark) { return dark; }));
}

TEST(BarcodeReader, ReadsWhatTheEncoderDraws) {
    BarcodeReader reader;
    for (const char* ean : {"4006381333931", "9780143007234", "3000000000007", "3395711074431"}) {
        cv::Mat sticker = LabelScene::BarcodeSticker(ean, 3);
        auto read = reader.Decode(View(sticker));
        ASSERT_TRUE(read) << read.ErrorText();
        ASSERT_TRUE(read->has_value()) << ean;
        // The first star opens the result and the second the optional; both were asserted above,
        // so neither is empty here.
        EXPECT_EQ(**read, ean);
    }
}

TEST(BarcodeReader, AWrongCheckDigitIsNoResult) {
    auto read = BarcodeReader().Decode(View(Bars(Tests::Barcode::WrongCheckDigit())));
    ASSERT_TRUE(read) << read.ErrorText();
    // The streamed **read is evaluated just when the expectation fails, which is when there is a
    // value to print.
    EXPECT_FALSE(read->has_value()) << **read;
    // The same drawing with the right last digit must read; otherwise the refusal above could come
    // from how Bars draws and not from the check digit.
    auto control = BarcodeReader().Decode(View(Bars(Ean13::Encode("4006381333931"))));
    ASSERT_TRUE(control && control->has_value());
}

TEST(BarcodeReader, TurnsTheFrameOnlyWhenAskedTo) {
    cv::Mat sideways;
    // After a quarter turn the bars lie along the rows, so no row crosses them all.
    cv::rotate(LabelScene::BarcodeSticker("4006381333931", 3), sideways, cv::ROTATE_90_CLOCKWISE);
    auto turned = BarcodeReader({.autoRotate = true}).Decode(View(sideways));
    ASSERT_TRUE(turned && turned->has_value());
    EXPECT_EQ(**turned, "4006381333931");
    auto upright = BarcodeReader({.autoRotate = false}).Decode(View(sideways));
    // The unturned frame is still a usable one: the result succeeds and its optional is empty.
    ASSERT_TRUE(upright);
    EXPECT_FALSE(upright->has_value());
}

TEST(BarcodeReader, ReadsRowsWithPaddingAndOddSizes) {
    cv::Mat sticker = LabelScene::BarcodeSticker("9780143007234", 3);
    // Rows 13 bytes longer than the pixels, as some cameras align them.
    cv::Mat padded(sticker.rows, sticker.cols * 3 + 13, CV_8U, cv::Scalar(7));
    // Copied row by row because the two strides differ; one memcpy of the whole picture would
    // shift each row by 13 more bytes than the last.
    for (int y = 0; y < sticker.rows; ++y) std::memcpy(padded.ptr(y), sticker.ptr(y), sticker.cols * 3);
    // padded has one channel, so its total() is in bytes and includes the padding, while the width
    // stays in pixels.
    RgbImageView view{padded.data, padded.total(), sticker.cols, sticker.rows, int(padded.step[0])};
    auto read = BarcodeReader().Decode(view);
    ASSERT_TRUE(read && read->has_value()) << read.ErrorText();
    EXPECT_EQ(**read, "9780143007234");
    // Stripes of noise, some as tall as the reader's lines or barely taller, give every pass edges to try.
    cv::RNG noise(5);
    for (cv::Size size : {cv::Size(1, 1), cv::Size(3, 641), cv::Size(641, 3), cv::Size(17, 29),
                          cv::Size(641, 9), cv::Size(1283, 10), cv::Size(800, 97)}) {
        cv::Mat frame(size, CV_8UC3);
        noise.fill(frame, cv::RNG::UNIFORM, 0, 256);
        auto nothing = BarcodeReader().Decode(View(frame));
        // Noise is a valid frame, so even a 1 by 1 picture must succeed with no code instead of
        // failing.
        ASSERT_TRUE(nothing) << nothing.ErrorText();
        EXPECT_FALSE(nothing->has_value());
    }
}

TEST(BarcodeReader, RefusesFramesThatDoNotFitTheirBytes) {
    // 64 * 48 * 3 = 9216 bytes, exactly enough for 48 rows of 192.
    std::vector<std::uint8_t> bytes(64 * 48 * 3, 255);
    struct Case {
        const char* what;
        RgbImageView view;
    };
    // The cases start from a view that would fit and spoil it. A stride of 200, for instance, is
    // long enough for a row's 192 bytes, but 47 * 200 + 192 = 9592 runs past the 9216 there are.
    for (const auto& c : std::vector<Case>{
             {"no pixels", {nullptr, bytes.size(), 64, 48, 192}},
             {"no width", {bytes.data(), bytes.size(), 0, 48, 192}},
             {"negative height", {bytes.data(), bytes.size(), 64, -1, 192}},
             {"rows shorter than the pixels", {bytes.data(), bytes.size(), 64, 48, 100}},
             {"fewer bytes than rows", {bytes.data(), bytes.size() - 1, 64, 48, 192}},
             {"stride past the bytes", {bytes.data(), bytes.size(), 64, 48, 200}},
             {"sides no camera has", {bytes.data(), bytes.size(), 1 << 20, 1, 3 << 20}},
         }) {
        auto read = BarcodeReader().Decode(c.view);
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(read.ErrorText().empty()) << c.what;
    }
}

TEST(BarcodeReader, ReadsBarcodesTurnedAwayUntilTheirFarBarsAreAPixelWide) {
    // Round the bottle the far half's modules shrink to a pixel or two, and the blur merges their edges.
    cv::Mat picture =
        LabelScene::WithBarcodeBelow(cv::Mat(500, 300, CV_8UC3, cv::Scalar(40, 90, 60)), "3600800991576");
    struct Case {
        const char* what;
        double yaw, roll, blur, light, noise;
    };
    for (const auto& c : std::vector<Case>{{"turned right", 34, 4, 1.5, 0.6, 5},
                                           {"turned left, rolled", -33, -9, 1.4, 0.8, 4},
                                           {"dim", 30, 0, 1.3, 0.35, 6}}) {
        Sdk::Barcode::Testing::ScenePose pose{
            .heightInFrame = 1.6, .yawDegrees = c.yaw, .rollDegrees = c.roll, .cylinderRadius = 0.32};
        // Puts the barcode strip, not the picture's middle, at the centre of the frame, since at
        // 1.6 frame heights much of the picture falls outside. The strip is the rows added below
        // the first 500. With 700 rows its middle would be at 1 - 100 / 700 = 0.857 of the height,
        // 0.357 below the picture's centre, so centreY would be 0.5 - 0.357 * 1.6 = -0.07.
        pose.centreY = 0.5 - (1.0 - (picture.rows - 500) / 2.0 / picture.rows - 0.5) * pose.heightInFrame;
        cv::Mat frame =
            LabelScene::Render(picture, pose, {.blurSigma = c.blur, .light = c.light, .noiseSigma = c.noise});
        auto read = BarcodeReader().Decode(View(frame));
        ASSERT_TRUE(read) << read.ErrorText();
        ASSERT_TRUE(read->has_value()) << c.what;
        EXPECT_EQ(**read, "3600800991576") << c.what;
    }
}

TEST(BarcodeReader, ReadsABarcodeOnATurnedBottleInDimLight) {
    cv::Mat picture =
        LabelScene::WithBarcodeBelow(cv::Mat(500, 300, CV_8UC3, cv::Scalar(120, 30, 40)), "3395711074431");
    Sdk::Barcode::Testing::ScenePose pose{.heightInFrame = 1.8, .yawDegrees = 12, .cylinderRadius = 0.4};
    // The same centring as in the test above; it depends on heightInFrame, so it has to follow the
    // pose's construction.
    pose.centreY = 0.5 - (1.0 - (picture.rows - 500) / 2.0 / picture.rows - 0.5) * pose.heightInFrame;
    cv::Mat frame = LabelScene::Render(picture, pose, {.blurSigma = 1.0, .light = 0.4, .noiseSigma = 6});
    auto read = BarcodeReader().Decode(View(frame));
    ASSERT_TRUE(read && read->has_value());
    EXPECT_EQ(**read, "3395711074431");
}

TEST(BarcodeReader, ReadsHardFramesThatOnlyItsLaterPassesRead) {
    // Poses and faults of the barcode corpus whose code the first pass misses: read by the sharpened lines
    // or the bar-by-bar fit, which run only on the lines where the first pass saw a code's start, or, for a
    // bottle held on its side, by the library on the turned frame, which runs only when the columns show a
    // start. A start test too strict for a tilted, blurred, dim or curved code would lose them.
    struct Case {
        const char* what;
        const char* ean;
        // The rows below fill these by position, so reordering the fields would silently change
        // every pose.
        double size, yaw, pitch, roll, radius, blur, light, noise;
        bool onItsSide = false;
    };
    for (const auto& c : std::vector<Case>{
             {"tipped and rolled", "3395711074431", 1.46, -32.1, -19.1, -14.5, 0.40, 1.10, 0.69, 5.8},
             {"dim, tipped", "4006381333931", 1.63, -28.5, 16.6, -12.9, 0.42, 1.26, 0.32, 3.6},
             {"dark", "9780143007234", 1.91, 29.3, -0.5, 4.8, 0.39, 1.55, 0.27, 5.0},
             {"dim and grainy", "3000000000007", 1.42, 23.9, 0.8, 10.1, 0.33, 1.54, 0.37, 10.0},
             {"blurred, tipped", "3600800991576", 1.98, -26.7, -17.4, 9.8, 0.33, 1.99, 0.70, 2.2},
             {"curved, tipped, grainy", "4006381333931", 1.84, 38.8, 17.5, -2.4, 0.50, 1.32, 0.52, 8.3},
             {"turned far, soft and dim", "3600800991576", 2.43, -37.6, 3.1, 8.3, 0.44, 1.76, 0.37, 0.2},
             {"turned, soft", "3395711074431", 1.81, 34.0, -6.5, -2.8, 0.43, 1.73, 0.82, 1.9},
             {"soft, rolled", "9780143007234", 2.06, 18.0, 6.9, 10.7, 0.45, 1.88, 0.72, 1.7},
             {"large, soft", "3000000000007", 2.46, 30.5, 9.7, -1.3, 0.41, 1.81, 0.88, 5.4},
             {"blurred", "4006381333931", 2.13, 23.0, -1.5, -5.7, 0.33, 1.92, 0.91, 0.4},
             {"blurred and grainy", "3600800991576", 1.94, -30.2, -1.4, -0.7, 0.38, 1.97, 0.70, 7.7},
             {"dark, tipped and rolled", "3395711074431", 1.56, 15.7, -12.7, -10.4, 0.40, 1.91, 0.28, 5.2},
             {"darkest", "9780143007234", 1.94, 29.0, -12.4, -0.0, 0.40, 1.82, 0.26, 4.6},
             {"dim, grainy, turned left", "3000000000007", 1.60, -37.0, 12.3, -9.1, 0.42, 1.45, 0.34, 8.4},
             {"large, grainy", "3395711074431", 2.47, 27.7, -13.5, -7.4, 0.47, 1.04, 0.47, 8.9},
             {"on its side", "9780143007234", 1.8, 15.0, 5.0, 4.0, 0.40, 0.6, 0.8, 3.0, true},
             {"on its side, turned, dim", "3600800991576", 2.0, -25.0, -8.0, -6.0, 0.45, 0.8, 0.5, 4.0, true},
         }) {
        cv::Mat picture =
            LabelScene::WithBarcodeBelow(cv::Mat(500, 300, CV_8UC3, cv::Scalar(150, 60, 70)), c.ean);
        Sdk::Barcode::Testing::ScenePose pose{.heightInFrame = c.size,
                                              .yawDegrees = c.yaw,
                                              .pitchDegrees = c.pitch,
                                              .rollDegrees = c.roll,
                                              .cylinderRadius = c.radius};
        pose.centreY = 0.5 - (1.0 - (picture.rows - 500) / 2.0 / picture.rows - 0.5) * pose.heightInFrame;
        cv::Mat frame =
            LabelScene::Render(picture, pose, {.blurSigma = c.blur, .light = c.light, .noiseSigma = c.noise});
        // Turned after rendering, so the pose, blur and noise are those of an upright bottle and
        // the bars now cross the columns. The reader is built with its default options, which must
        // therefore include trying the turned frame.
        if (c.onItsSide) cv::rotate(frame, frame, cv::ROTATE_90_CLOCKWISE);
        auto read = BarcodeReader().Decode(View(frame));
        ASSERT_TRUE(read) << read.ErrorText();
        // value_or makes a missed code fail the comparison with a readable word instead of
        // dereferencing an empty optional, and the remaining cases still run.
        EXPECT_EQ(read->value_or("nothing"), c.ean) << c.what;
    }
}

} // namespace
