/*
 * Checks the EAN-13 digit tables and the reader that finds a code in one line of pixel brightness.
 * The table tests compare run widths, module bits and left-set parities with worked digits. The
 * reader tests encode the digits, let Line draw them as pixels under a given print, and hand those
 * pixels to Ean13Scanline::Read. It must return the same thirteen digits, or an empty optional
 * when the line holds no whole code.
 */
#include "sdk/barcode/Ean13.h"
#include "sdk/barcode/Ean13Scanline.h"
#include "tests/sdk/barcode/BarcodeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Sdk::Barcode::Ean13;
using Sdk::Barcode::Ean13Scanline;
using Tests::Barcode::Line;

TEST(Ean13, GivesEachDigitsRunWidthsAndTheFirstDigitOfTheLeftSets) {
    struct Case {
        int digit;
        char set;
        std::array<int, 4> widths;
    };
    // The widths are runs of equal modules from left to right and add up to 7: 0 in set L is
    // 0001101, so 3, 2, 1, 1. R has the same widths as L because only the colours swap, while G
    // has them in reverse order.
    for (auto c : std::vector<Case>{{0, 'L', {3, 2, 1, 1}},
                                    {0, 'G', {1, 1, 2, 3}},
                                    {0, 'R', {3, 2, 1, 1}},
                                    {1, 'L', {2, 2, 2, 1}},
                                    {7, 'L', {1, 3, 1, 2}},
                                    {6, 'G', {4, 1, 1, 1}},
                                    {9, 'R', {3, 1, 1, 2}}})
        EXPECT_EQ(Ean13::Widths(c.digit, c.set), c.widths) << c.digit << c.set;
    EXPECT_EQ(Ean13::FirstDigit(0), 0);
    // Six bits, one for each left digit, with the leftmost digit highest and a 1 for set G: 0x0B
    // is 001011, so LLGLGG, which stands for a first digit of 1.
    EXPECT_EQ(Ean13::FirstDigit(0x0B), 1);
    EXPECT_EQ(Ean13::FirstDigit(0x1A), 9);
    // All six left digits in the G set: no first digit encodes that.
    EXPECT_EQ(Ean13::FirstDigit(0x3F), -1);
    for (int first = 0; first < 10; ++first) EXPECT_EQ(Ean13::FirstDigit(Ean13::Parity(first)), first);
    EXPECT_EQ(Ean13::Parity(10), -1);
}

TEST(Ean13, GivesEachDigitsModulesInEachSet) {
    struct Case {
        int digit;
        char set;
        // The leftmost module is the highest of seven bits, and 1 is a bar. A digit outside 0 to 9
        // gives 0, which no real digit uses.
        int bits;
    };
    // R is L inverted, G is R backwards.
    for (auto c : std::vector<Case>{{0, 'L', 0b0001101},
                                    {0, 'R', 0b1110010},
                                    {0, 'G', 0b0100111},
                                    {6, 'L', 0b0101111},
                                    {9, 'G', 0b0010111},
                                    {10, 'L', 0},
                                    {-1, 'R', 0}})
        EXPECT_EQ(Ean13::Pattern(c.digit, c.set), c.bits) << c.digit << c.set;
}

TEST(Ean13Scanline, ReadsLinesAsACameraSeesThem) {
    struct Case {
        const char* what;
        const char* ean;
        Tests::Barcode::Print print;
        bool reversed;
    };
    for (const auto& c : std::vector<Case>{
             {"sharp", "4006381333931", {}, false},
             {"upside down", "9780143007234", {}, true},
             {"narrowing round a bottle", "3395711074431", {.firstModule = 4, .lastModule = 1.8}, false},
             {"soft focus", "3000000000007", {.blur = 1.2}, false},
             {"dim and soft", "4006381333931", {.blur = 0.9, .dark = 10, .light = 60}, false},
             {"narrow margins", "9780143007234", {.quietModules = 4}, false},
         }) {
        auto line = Line(Ean13::Encode(c.ean), c.print);
        // Turning the pixels round shows the code as if held upside down. The expected text stays
        // in printed order, so the reader has to notice the direction itself.
        if (c.reversed) std::reverse(line.begin(), line.end());
        auto read = Ean13Scanline::Read(line);
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(*read, c.ean) << c.what;
    }
}

TEST(Ean13Scanline, ReadsNothingFromWhatIsNotAWholeCode) {
    auto cut = Line(Ean13::Encode("4006381333931"), {});
    // Keeps the first two thirds of the pixels, so the code starts properly but never reaches its
    // end.
    cut.resize(cut.size() * 2 / 3);
    struct Case {
        const char* what;
        std::vector<float> line;
    };
    for (const auto& c : std::vector<Case>{
             {"check digit", Line(Tests::Barcode::WrongCheckDigit(), {})},
             {"cut off", cut},
             {"no margin", Line(Ean13::Encode("4006381333931"), {.quietModules = 0.5})},
             {"flat", std::vector<float>(400, 128.f)},
             {"empty", {}},
             {"a few pixels", {0.f, 255.f, 0.f}},
         })
        EXPECT_FALSE(Ean13Scanline::Read(c.line).has_value()) << c.what;
}

} // namespace
