/*
 * Builds and checks identifiers as text, both sides agreeing on where the dashes stand.
 */
#include "engine/core/Guid.h"

#include "engine/strings/Ascii.h"

#include <array>
#include <cstdint>
#include <random>

namespace Engine {

namespace {

constexpr std::array<std::size_t, 4> DashAt{8, 13, 18, 23};

} // namespace

std::string Guid::NewText() {
    std::random_device random;
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random() & 0xff);
    // The high half of byte 6 becomes 4 and the low half stays random: 0xff turns into 0x4f.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80); // the standard variant
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Two digits per byte put these dashes at characters 8, 13, 18 and 23, the positions in
        // DashAt.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += Hex[bytes[i] >> 4];
        text += Hex[bytes[i] & 15];
    }
    return text;
}

bool Guid::IsText(std::string_view text) {
    if (text.size() != 36) return false;
    std::size_t dash = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound test comes first because `dash` reaches 4 after the last dash, one past the
        // array.
        if (dash < DashAt.size() && i == DashAt[dash]) {
            if (text[i] != '-') return false;
            ++dash;
        } else if (Strings::Ascii::HexValue(text[i]) < 0 || Strings::Ascii::IsUpper(text[i])) {
            return false;
        }
    }
    return true;
}

} // namespace Engine
