/*
 * Checks accent removal, case mapping, UTF-8 validation and cutting a text to a number of
 * characters. Malformed bytes run through the tests: the text transformations replace them,
 * whereas the cut keeps them unchanged.
 */
#include "engine/strings/Unicode.h"

#include <gtest/gtest.h>

using Engine::Strings::Unicode;

namespace {

TEST(Unicode, RemoveDiacritics) {
    EXPECT_EQ(Unicode::RemoveDiacritics("Crémant d'Alsace œuf Château ç"), "Cremant d'Alsace œuf Chateau c");
    EXPECT_EQ(Unicode::RemoveDiacritics("ÀÉÎÕÜ àéîõü ñ"), "AEIOU aeiou n");
    // Already decomposed input: a combining acute after "e".
    EXPECT_EQ(Unicode::RemoveDiacritics("e\u0301t\u00E9"), "ete");
    // Compatibility forms and ligatures are not folded: only marks go.
    EXPECT_EQ(Unicode::RemoveDiacritics("ﬁ Æ ß"), "ﬁ Æ ß");
    // The length keeps the NUL inside the string; "é" takes two bytes and "e" one, so 4 bytes
    // become 3.
    EXPECT_EQ(Unicode::RemoveDiacritics(std::string("a\0é", 4)), std::string("a\0e", 3));
}

TEST(Unicode, CaseMapping) {
    EXPECT_EQ(Unicode::ToLower("ÉTÉ À CÔTÉ Œ"), "été à côté œ");
    EXPECT_EQ(Unicode::ToUpper("été à côté œ ÿ"), "ÉTÉ À CÔTÉ Œ Ÿ");
    EXPECT_EQ(Unicode::ToUpper("abc-123"), "ABC-123");
    EXPECT_EQ(Unicode::ToLower(""), "");
}

TEST(Unicode, InvalidBytesBecomeReplacementCharacters) {
    // The literal is split because "b" is a hex digit and would otherwise join the escape before
    // it.
    const std::string broken = "a\xC3"
                               "b\xFF";
    EXPECT_FALSE(Unicode::IsValidUtf8(broken));
    // The lead byte C3 lacks its continuation, so it alone is replaced and the "b" after it
    // survives.
    EXPECT_EQ(Unicode::ToLower(broken), "a\uFFFDb\uFFFD");
    EXPECT_TRUE(Unicode::IsValidUtf8(Unicode::RemoveDiacritics(broken)));
    EXPECT_FALSE(Unicode::IsValidUtf8("\xED\xA0\x80")); // an encoded surrogate
    EXPECT_TRUE(Unicode::IsValidUtf8("œ€𝄞"));
}

} // namespace

TEST(Unicode, FirstCharactersCountsCodePointsNotBytes) {
    struct Case {
        std::string_view text;
        std::size_t count;
        std::string_view prefix;
        std::size_t characters;
    };
    // A stray byte counts as one character. "a€😀b" cut to 3 keeps 1 + 3 + 4 = 8 bytes, and a count
    // beyond the end yields the whole text with its real number of characters.
    const Case cases[] = {
        {"abcdef", 3, "abc", 3},
        {"ééé", 2, "éé", 2},
        {"a€😀b", 3, "a€😀", 3},
        {"ab", 5, "ab", 2},
        {"", 4, "", 0},
        {"a\xFF\xFE"
         "b",
         3, "a\xFF\xFE", 3},
        {"é\xC3", 2, "é\xC3", 2},
    };
    for (const Case& c : cases) {
        const auto prefix = Unicode::FirstCharacters(c.text, c.count);
        EXPECT_EQ(prefix.text, c.prefix) << c.text;
        EXPECT_EQ(prefix.characters, c.characters) << c.text;
    }
}
