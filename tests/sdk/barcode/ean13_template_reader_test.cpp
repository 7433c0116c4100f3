/*
 * Checks the reader meant for lines whose bars blur into one another. Line draws a code as pixels,
 * and Ean13TemplateReader must return its digits from them. For the soft prints the edge-based
 * Ean13Scanline must first fail on the same pixels, which shows that the case really needs
 * templates. The second test feeds lines without a valid whole code, where the reader must return
 * nothing rather than its nearest guess.
 */
#include "sdk/barcode/Ean13.h"
#include "sdk/barcode/Ean13Scanline.h"
#include "sdk/barcode/Ean13TemplateReader.h"
#include "tests/sdk/barcode/BarcodeLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Sdk::Barcode::Ean13;
using Sdk::Barcode::Ean13Scanline;
using Sdk::Barcode::Ean13TemplateReader;
using Tests::Barcode::Line;
using Tests::Barcode::Print;

TEST(Ean13TemplateReader, ReadsCodesWhoseFarBarsAreTooSoftForTheirEdges) {
    struct Case {
        const char* what;
        const char* ean;
        Print print;
        // Left out of a table row, this stays false and tooSoftForEdges stays true, so rows for
        // sharp prints have to spell out both.
        bool reversed = false;
        // Round a turning bottle the far modules shrink to about a pixel and blur into one another: there no
        // edge reader finds their bars.
        bool tooSoftForEdges = true;
    };
    for (const auto& c : std::vector<Case>{
             {"narrowing to the right", "3395711074431", {.firstModule = 4, .lastModule = 1.1, .blur = 1.4}},
             {"narrowing to the left", "4006381333931", {.firstModule = 1.1, .lastModule = 4.5, .blur = 1.3}},
             {"upside down", "9780143007234", {.firstModule = 4, .lastModule = 1.2, .blur = 1.2}, true},
             {"dim and grainy",
              "3000000000007",
              {.firstModule = 3.5, .lastModule = 1.3, .blur = 1.3, .dark = 5, .light = 60, .noise = 2}},
             {"sharp", "4006381333931", {}, false, false},
             {"wide modules",
              "9780143007234",
              {.firstModule = 6, .lastModule = 5, .blur = 0.8},
              false,
              false},
             {"sharp, upside down", "3395711074431", {.blur = 0.6}, true, false},
         }) {
        auto line = Line(Ean13::Encode(c.ean), c.print);
        if (c.reversed) std::reverse(line.begin(), line.end());
        // Sharp rows skip this check instead of expecting the edge reader to succeed. If a
        // softened print becomes readable by its edges, the row no longer tests what its name says
        // and needs a stronger blur or narrower modules.
        if (c.tooSoftForEdges) {
            EXPECT_FALSE(Ean13Scanline::Read(line).has_value()) << c.what << ": edges found";
        }
        auto read = Ean13TemplateReader().Read(line);
        ASSERT_TRUE(read.has_value()) << c.what;
        EXPECT_EQ(*read, c.ean) << c.what;
    }
}

TEST(Ean13TemplateReader, ReadsNothingFromWhatIsNotAWholeCode) {
    const auto wrongCheck = Tests::Barcode::WrongCheckDigit();
    // Soft enough to resemble the prints read above, so a refusal comes from the wrong check digit
    // or the missing end and not from an unusual print.
    const Print soft{.firstModule = 4, .lastModule = 1.3, .blur = 1.2};
    auto cut = Line(Ean13::Encode("4006381333931"), soft);
    cut.resize(cut.size() * 2 / 3);
    std::vector<float> stripes;
    // Dark for 5 pixels, then light for 10, repeated 40 times over 600 pixels: plenty of strong
    // bars, but no digits in them.
    for (int x = 0; x < 600; ++x) stripes.push_back((x / 5) % 3 == 0 ? 30.f : 220.f);
    struct Bad {
        const char* what;
        std::vector<float> line;
    };
    for (const auto& c : std::vector<Bad>{
             {"check digit", Line(wrongCheck, soft)},
             {"check digit, sharp", Line(wrongCheck, {})},
             {"cut off", cut},
             {"regular stripes", stripes},
             {"flat", std::vector<float>(400, 128.f)},
             {"empty", {}},
             {"a few pixels", {0.f, 255.f, 0.f}},
         })
        EXPECT_FALSE(Ean13TemplateReader().Read(c.line).has_value()) << c.what;
}

} // namespace
