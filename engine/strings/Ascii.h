#pragma once
#include <string>
#include <string_view>

namespace Engine::Strings {

// Character classes and case of ASCII alone, the same under every C locale: for the text of protocols and
// formats (header names, schemes, digits, hex). Text that people read goes through Unicode.
class Ascii {
public:
    static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static constexpr bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
    static constexpr bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
    static constexpr bool IsAlpha(char c) { return IsUpper(c) || IsLower(c); }
    static constexpr bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
    // The value of a hexadecimal digit of either case; -1 for any other character.
    static constexpr int HexValue(char c) {
        if (IsDigit(c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    static constexpr char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
    static constexpr char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
    static std::string ToLower(std::string_view text) {
        std::string out(text);
        for (char& c : out) c = ToLower(c);
        return out;
    }
    // UTF-8 text as ASCII: each character outside ASCII becomes one '?', as does a stray byte.
    static std::string FromUtf8(std::string_view text) {
        std::string out;
        out.reserve(text.size());
        int following = 0; // continuation bytes still due to the character being replaced
        for (unsigned char c : text) {
            if (following > 0 && (c & 0xC0) == 0x80) {
                --following;
                continue;
            }
            following = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (ToLower(a[i]) != ToLower(b[i])) return false;
        return true;
    }
};

} // namespace Engine::Strings
