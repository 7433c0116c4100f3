/*
 * Checks that mark-up is split into styled runs of text and that the characters left to show are
 * counted. The table runs both functions over the same strings, so the runs and the count are held
 * to the same reading of a tag. A last test feeds in a very long, badly formed text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

using Engine::Color;
using Engine::RichText;
using Engine::TextRun;

namespace {

TextRun MakeRun(std::string text, bool bold = false, bool italic = false, bool underline = false,
                std::optional<Color> color = std::nullopt) {
    return {std::move(text), bold, italic, underline, color};
}

struct ParseCase {
    const char* markup;
    std::vector<TextRun> runs;
    std::size_t visible;
};

// Nested tags of one kind are counted, so the inner close in "<b><b>x</b>y</b>z" leaves y bold,
// and neighbouring runs of equal style merge into "xy". Characters are counted, not bytes:
// "Château " is 8 although its â takes two bytes in UTF-8.
TEST(RichTextTest, ParsesRunsAndCountsVisibleCharacters) {
    const Color red{1, 0, 0}, blueish{0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f},
        faded{1, 1, 1, 0x80 / 255.0f};
    const ParseCase cases[] = {
        {"", {}, 0},
        {"plain", {MakeRun("plain")}, 5},
        {"<b>Grand</b> cru", {MakeRun("Grand", true), MakeRun(" cru")}, 9},
        {"<i>a<u>b</u></i>", {MakeRun("a", false, true), MakeRun("b", false, true, true)}, 2},
        {"<color=red>Error</color> : x", {MakeRun("Error", false, false, false, red), MakeRun(" : x")}, 9},
        {"<color=#123456>c</color>", {MakeRun("c", false, false, false, blueish)}, 1},
        {"<color=#FFFFFF80>c</color>", {MakeRun("c", false, false, false, faded)}, 1},
        {"<color=\"red\">q</color>", {MakeRun("q", false, false, false, red)}, 1},
        {"<b><b>x</b>y</b>z", {MakeRun("xy", true), MakeRun("z")}, 3},
        {"Château <b>Margaux</b>", {MakeRun("Château "), MakeRun("Margaux", true)}, 15},
        // Unbalanced or unknown mark-up stays as text; an open tag lasts to the end.
        {"a</b>c", {MakeRun("a</b>c")}, 6},
        {"<b>open", {MakeRun("open", true)}, 4},
        {"<blink>x</blink>", {MakeRun("<blink>x</blink>")}, 16},
        {"<color=nocolor>x</color>", {MakeRun("<color=nocolor>x</color>")}, 24},
        {"<color=#12>x", {MakeRun("<color=#12>x")}, 12},
        {"1 < 2 > 0", {MakeRun("1 < 2 > 0")}, 9},
        {"<<b>>", {MakeRun("<"), MakeRun(">", true)}, 2},
        {"<", {MakeRun("<")}, 1},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::Parse(c.markup), c.runs);
        EXPECT_EQ(RichText::VisibleCharacterCount(c.markup), c.visible);
    }
}

// Two stray marks stand before nearly every tag, and a parser that searched far ahead from each
// one would take quadratic time. No clock is read. The strays count as visible text, which puts
// the total well over the bound.
TEST(RichTextTest, LongTextsFullOfStrayMarksParseInLinearTime) {
    std::string text;
    for (int i = 0; i < 200000; ++i) text += i % 3 ? "<" : "<b>x";
    text += ">";
    const std::size_t visible = RichText::VisibleCharacterCount(text);
    EXPECT_GT(visible, 100000u);
}

} // namespace
