#include "sdk/barcode/BarEdges.h"
#include "sdk/barcode/CodeCandidates.h"
#include "sdk/barcode/Ean13.h"
#include "tests/sdk/barcode/BarcodeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using Sdk::Barcode::BarEdges;
using Sdk::Barcode::CodeCandidates;
using Sdk::Barcode::Ean13;
using Tests::Barcode::Line;
using Tests::Barcode::Print;

constexpr int Step = 4, Width = 900;

// A code's line placed `shift` pixels into a light line of Width pixels, a sub-pixel shift by interpolation.
std::vector<float> Placed(const std::vector<float>& code, double shift) {
    std::vector<float> line(Width, 220.f);
    for (int x = 0; x < Width; ++x) {
        double at = x - shift;
        int k = int(std::floor(at));
        if (k < 0 || k + 1 >= int(code.size())) continue;
        double t = at - k;
        line[std::size_t(x)] = float(code[std::size_t(k)] * (1 - t) + code[std::size_t(k + 1)] * t);
    }
    return line;
}

TEST(CodeCandidates, MarksTheLinesDownACodesBarsOnly) {
    const auto code =
        Line(Ean13::Encode("4006381333931"), {.firstModule = 2.5, .lastModule = 2.5, .blur = 0.8});
    // Codes whose starts are alike but whose first digits are not.
    std::vector<std::vector<float>> others;
    for (const char* ean : {"9780143007234", "3395711074431", "3600800991576"})
        others.push_back(Line(Ean13::Encode(ean), {.firstModule = 2.5, .lastModule = 2.5, .blur = 0.8}));
    auto reversed = code;
    std::reverse(reversed.begin(), reversed.end());
    std::mt19937 random(3);
    std::uniform_real_distribution<float> level(30.f, 220.f);
    std::uniform_int_distribution<int> run(2, 14);
    struct Case {
        const char* what;
        int lines;   // lines 10, 11, ... show the code
        double lean; // pixels the code moves from one line to the next
        int missing; // the one of them (from 0) that does not show it; -1: none
        bool others; // the lines show other codes in turn: their starts alike, their first digits not
        bool backwards;
        bool marked;
    };
    for (const auto& c : std::vector<Case>{
             {"upright bars", 12, 0, -1, false, false, true},
             {"seen from its end", 12, 0, -1, false, true, true},
             {"rolled 15 degrees", 12, std::tan(15 * 3.14159265 / 180) * Step, -1, false, false, true},
             {"one line scratched", 12, 0.3, 4, false, false, true},
             {"as short as a line of print", 3, 0, -1, false, false, false},
             {"another code's start on each line", 12, 0, -1, true, false, false},
             {"leaning like no code's bars", 12, 3 * Step, -1, false, false, false},
         }) {
        CodeCandidates candidates(Step);
        for (int i = 0; i < 40; ++i) {
            std::vector<float> line(Width);
            const bool shows = i >= 10 && i < 10 + c.lines && i != 10 + c.missing;
            if (!shows) {
                // Lines across clutter: stripes of any width and shade.
                for (std::size_t x = 0; x < line.size();) {
                    const float v = level(random);
                    for (int k = run(random); k > 0 && x < line.size(); --k) line[x++] = v;
                }
            } else {
                const auto& drawn = c.backwards ? reversed : c.others ? others[std::size_t(i % 3)] : code;
                line = Placed(drawn, 100 + c.lean * (i - 10));
            }
            candidates.Add(i, BarEdges::Find(line));
        }
        const auto lines = candidates.Lines(2);
        if (!c.marked) {
            EXPECT_TRUE(lines.empty()) << c.what << ": " << lines.size() << " lines";
            continue;
        }
        // The code's lines, and two more each side.
        std::vector<int> expected;
        for (int i = 8; i < 12 + c.lines; ++i) expected.push_back(i);
        EXPECT_EQ(lines, expected) << c.what;
    }
}

TEST(CodeCandidates, MarksNothingWithoutLines) {
    CodeCandidates candidates(Step);
    EXPECT_TRUE(candidates.Lines(3).empty());
    candidates.Add(0, BarEdges::Find({}));
    candidates.Add(1, BarEdges::Find(std::vector<float>(Width, 128.f)));
    EXPECT_TRUE(candidates.Lines(3).empty());
}

} // namespace
