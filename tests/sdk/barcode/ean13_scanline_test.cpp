#include "sdk/barcode/Ean13.h"
#include "sdk/barcode/Ean13Scanline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Sdk::Barcode::Ean13;
using Sdk::Barcode::Ean13Scanline;

struct Print {
    double firstModule = 3, lastModule = 3; // pixels; a code narrowing round a bottle has them differ
    double blur = 0;                        // Gaussian sigma, pixels
    double dark = 30, light = 220;
    double quietModules = 11;
};

// The grey levels along a line across the code's bars, quiet zones included, each pixel the mean of the
// print it covers.
std::vector<float> Line(const Ean13::Modules& modules, const Print& print) {
    // Module m spans [edge(m), edge(m + 1)): widths change linearly from the first module to the last.
    const int total = Ean13::ModuleCount + 2 * int(print.quietModules);
    std::vector<double> edges{0};
    for (int m = 0; m < total; ++m) {
        double t = double(m) / (total - 1);
        edges.push_back(edges.back() + print.firstModule * (1 - t) + print.lastModule * t);
    }
    auto darkAt = [&](double x) {
        auto m = int(std::upper_bound(edges.begin(), edges.end(), x) - edges.begin()) - 1 -
                 int(print.quietModules);
        return m >= 0 && m < Ean13::ModuleCount && modules[std::size_t(m)];
    };
    std::vector<float> line(std::size_t(std::ceil(edges.back())));
    for (std::size_t x = 0; x < line.size(); ++x) {
        double sum = 0;
        for (int k = 0; k < 8; ++k) sum += darkAt(double(x) + (k + 0.5) / 8) ? print.dark : print.light;
        line[x] = float(sum / 8);
    }
    if (print.blur <= 0) return line;
    std::vector<float> blurred(line.size());
    int reach = int(std::ceil(3 * print.blur));
    for (int x = 0; x < int(line.size()); ++x) {
        double sum = 0, weights = 0;
        for (int k = -reach; k <= reach; ++k) {
            int at = std::clamp(x + k, 0, int(line.size()) - 1);
            double w = std::exp(-k * k / (2 * print.blur * print.blur));
            sum += w * line[std::size_t(at)], weights += w;
        }
        blurred[std::size_t(x)] = float(sum / weights);
    }
    return blurred;
}

TEST(Ean13, GivesEachDigitsRunWidthsAndTheFirstDigitOfTheLeftSets) {
    struct Case {
        int digit;
        char set;
        std::array<int, 4> widths;
    };
    for (auto c : std::vector<Case>{{0, 'L', {3, 2, 1, 1}},
                                    {0, 'G', {1, 1, 2, 3}},
                                    {0, 'R', {3, 2, 1, 1}},
                                    {1, 'L', {2, 2, 2, 1}},
                                    {7, 'L', {1, 3, 1, 2}},
                                    {6, 'G', {4, 1, 1, 1}},
                                    {9, 'R', {3, 1, 1, 2}}})
        EXPECT_EQ(Ean13::Widths(c.digit, c.set), c.widths) << c.digit << c.set;
    EXPECT_EQ(Ean13::FirstDigit(0), 0);
    EXPECT_EQ(Ean13::FirstDigit(0x0B), 1);
    EXPECT_EQ(Ean13::FirstDigit(0x1A), 9);
    // All six left digits in the G set: no first digit encodes that.
    EXPECT_EQ(Ean13::FirstDigit(0x3F), -1);
}

TEST(Ean13Scanline, ReadsLinesAsACameraSeesThem) {
    struct Case {
        const char* what;
        const char* ean;
        Print print;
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
        if (c.reversed) std::reverse(line.begin(), line.end());
        auto read = Ean13Scanline::Read(line);
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(*read, c.ean) << c.what;
    }
}

TEST(Ean13Scanline, ReadsNothingFromWhatIsNotAWholeCode) {
    // 4006381333931 with the bars of its last digit taken from 4006381333924: the bars say ...934.
    auto wrongCheck = Ean13::Encode("4006381333931");
    auto other = Ean13::Encode("4006381333924");
    std::copy(other.begin() + 85, other.begin() + 92, wrongCheck.begin() + 85);
    auto cut = Line(Ean13::Encode("4006381333931"), {});
    cut.resize(cut.size() * 2 / 3);
    struct Case {
        const char* what;
        std::vector<float> line;
    };
    for (const auto& c : std::vector<Case>{
             {"check digit", Line(wrongCheck, {})},
             {"cut off", cut},
             {"no margin", Line(Ean13::Encode("4006381333931"), {.quietModules = 0.5})},
             {"flat", std::vector<float>(400, 128.f)},
             {"empty", {}},
             {"a few pixels", {0.f, 255.f, 0.f}},
         })
        EXPECT_FALSE(Ean13Scanline::Read(c.line).has_value()) << c.what;
}

} // namespace
