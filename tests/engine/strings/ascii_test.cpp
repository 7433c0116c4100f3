#include "engine/strings/Ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Strings::Ascii;

// Every byte against the classes it belongs to, so bytes beyond ASCII (any locale's letters) never count.
TEST(AsciiTest, ClassesHoldOnlyTheirAsciiCharacters) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool digit = b >= '0' && b <= '9', upper = b >= 'A' && b <= 'Z', lower = b >= 'a' && b <= 'z';
        SCOPED_TRACE(b);
        EXPECT_EQ(Ascii::IsDigit(c), digit);
        EXPECT_EQ(Ascii::IsUpper(c), upper);
        EXPECT_EQ(Ascii::IsLower(c), lower);
        EXPECT_EQ(Ascii::IsAlpha(c), upper || lower);
        EXPECT_EQ(Ascii::IsAlnum(c), digit || upper || lower);
        EXPECT_EQ(Ascii::ToLower(c), upper ? static_cast<char>(b + 32) : c);
        EXPECT_EQ(Ascii::ToUpper(c), lower ? static_cast<char>(b - 32) : c);
    }
}

TEST(AsciiTest, HexValueReadsBothCases) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'f', 15},
                 {'g', -1}, {'G', -1}, {' ', -1}, {'/', -1}};
    for (const auto& c : cases) EXPECT_EQ(Ascii::HexValue(c.c), c.value) << c.c;
}

TEST(AsciiTest, CaseFoldingLeavesOtherBytesAlone) {
    EXPECT_EQ(Ascii::ToLower("Content-TYPE: É"), "content-type: É");
    EXPECT_TRUE(Ascii::EqualsIgnoreCase("Transfer-Encoding", "transfer-ENCODING"));
    EXPECT_FALSE(Ascii::EqualsIgnoreCase("chunked", "chunke"));
    EXPECT_FALSE(Ascii::EqualsIgnoreCase("É", "é")); // not ASCII: compared as bytes
    EXPECT_FALSE(Ascii::EqualsIgnoreCase("a-b", "a_b"));
}

TEST(AsciiTest, FromUtf8ReplacesEachCharacterOutsideAsciiByOneQuestionMark) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain {\"a\":1}", "plain {\"a\":1}"},
        {"Côte-Rôtie", "C?te-R?tie"},        // two bytes
        {"12 \xE2\x82\xAC", "12 ?"},         // the euro sign, three bytes
        {"\xF0\x9F\x8D\xB7 rosé", "? ros?"}, // four bytes, then two
        {"a\xff"
         "b",
         "a?b"},            // a byte that starts no character
        {"\xc3", "?"},      // a character cut short
        {"\xa9\xa9", "??"}, // stray continuation bytes
        {"", ""}};
    for (const auto& [text, ascii] : cases) EXPECT_EQ(Ascii::FromUtf8(text), ascii) << text;
}

} // namespace
