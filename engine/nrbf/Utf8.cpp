/*
 * A single forward scan checks text against the UTF-8 rules, with a fast path for ASCII, and stops
 * at the start of the first bad sequence.
 */
#include "engine/nrbf/Utf8.h"

#include <cstdint>
#include <cstring>

namespace Engine::Nrbf {

std::size_t Utf8::FirstInvalid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Saved lists are mostly ASCII JSON: skip it eight bytes at a time.
        while (text.size() - i >= 8) {
            std::uint64_t word;
            // Copied because the text need not be aligned for a 64-bit load.
            std::memcpy(&word, text.data() + i, 8);
            // A set top bit in one of the eight bytes means non-ASCII; the byte-wise code below
            // then finds it.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i == text.size()) break;
        auto lead = static_cast<std::uint8_t>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint8_t low = 0x80, high = 0xBF; // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The second byte carries the remaining limits: E0 80 would be overlong, and ED A0
            // would begin the surrogate U+D800.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            // F4 90 would begin U+110000, just past the last code point.
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (text.size() - i < length) {
            return i;
        }
        auto second = static_cast<std::uint8_t>(text[i + 1]);
        if (second < low || second > high) {
            return i;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if ((static_cast<std::uint8_t>(text[i + k]) & 0xC0) != 0x80) {
                return i;
            }
        }
        i += length;
    }
    return std::string_view::npos;
}

} // namespace Engine::Nrbf
