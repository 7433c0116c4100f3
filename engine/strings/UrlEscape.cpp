/*
 * Percent-encodes text byte by byte. The public methods share one loop, Escape, and differ in the
 * rule for which bytes stay and in the case of the hex digits. A character of several UTF-8 bytes
 * becomes one escape for each byte.
 */
#include "engine/strings/UrlEscape.h"

#include "engine/strings/Ascii.h"

namespace Engine::Strings {

namespace {
bool IsUnreserved(unsigned char c) {
    return Ascii::IsAlnum(static_cast<char>(c)) || c == '-' || c == '.' || c == '_' || c == '~';
}

template <class Keep> std::string Escape(std::string_view text, const char* hex, Keep keep) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 128 up are negative and would index before the start of
        // the hex table.
        auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            // High half first: byte 0xC3 gives "C" and "3".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

constexpr const char* Lower = "0123456789abcdef";
constexpr const char* Upper = "0123456789ABCDEF";
} // namespace

std::string UrlEscape::Form(std::string_view text) {
    static constexpr std::string_view escaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    // Spaces pass through here and become "+" only afterwards. A plus in the input is "%2b" by
    // then, so the two cannot be confused.
    std::string out = Escape(text, Lower, [](unsigned char c) {
        return c == ' ' ||
               (c > 32 && c < 127 && escaped.find(static_cast<char>(c)) == std::string_view::npos);
    });
    for (char& c : out)
        if (c == ' ') c = '+';
    return out;
}

std::string UrlEscape::PathSegment(std::string_view text) {
    static constexpr std::string_view kept = "!$&'()*+,;=:@";
    return Escape(text, Upper, [](unsigned char c) {
        return IsUnreserved(c) || kept.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

std::string UrlEscape::QueryValue(std::string_view text) { return Escape(text, Upper, IsUnreserved); }

} // namespace Engine::Strings
