/*
 * Turns control bytes and backslashes into hex escapes, so a newline becomes \x0A; bytes from 0x80
 * up pass unchanged, which keeps UTF-8 text readable.
 */
#include "backend/server/LogText.h"

namespace Backend {

std::string LogText::Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (unsigned char c : text) {
        if (c >= 0x20 && c != 0x7F && c != '\\') {
            escaped += static_cast<char>(c);
            continue;
        }
        escaped += "\\x";
        escaped += hex[c >> 4];
        escaped += hex[c & 15];
    }
    return escaped;
}

} // namespace Backend
