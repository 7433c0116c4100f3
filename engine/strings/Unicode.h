#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Strings {

// UTF-8 text operations on top of utf8proc. Invalid byte sequences are read as U+FFFD, so every result is
// valid UTF-8 whatever came in.
class Unicode {
public:
    static std::string ToLower(std::string_view text);
    static std::string ToUpper(std::string_view text);
    // Title case of one code point (the capital that starts a word).
    static char32_t ToTitle(char32_t codePoint);
    // Canonical decomposition, nonspacing marks dropped, recomposition: "é" gives "e", "œ" stays.
    static std::string RemoveDiacritics(std::string_view text);
    static bool IsValidUtf8(std::string_view text);
    // The first `count` characters (code points; an invalid byte counts as one) of the text, and how many
    // characters that is (fewer when the text is shorter).
    struct Prefix {
        std::string_view text;
        std::size_t characters;
    };
    static Prefix FirstCharacters(std::string_view text, std::size_t count);
    static bool IsLetter(char32_t codePoint);
    static bool IsLetterDigitOrMark(char32_t codePoint);

    // Calls `visit` with each code point in order.
    static void ForEachCodePoint(std::string_view text, const std::function<void(char32_t)>& visit);
    static void Append(std::string& out, char32_t codePoint);
};

} // namespace Engine::Strings
