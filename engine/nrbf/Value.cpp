/*
 * Converts 32-bit integers to and from their four little-endian bytes, so that 258 is held as 02
 * 01 00 00.
 */
#include "engine/nrbf/Value.h"

namespace Engine::Nrbf {

Value Value::Int32(std::int32_t number) {
    std::string raw;
    auto bits = static_cast<std::uint32_t>(number);
    for (int i = 0; i < 4; ++i) {
        raw.push_back(static_cast<char>(bits >> (8 * i)));
    }
    return OfPrimitive(PrimitiveType::Int32, std::move(raw), 0);
}

std::int32_t Value::AsInt32() const {
    std::uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) {
        // The unsigned cast stops a byte such as 0xFF from sign-extending over the higher bits.
        bits = (bits << 8) | static_cast<std::uint8_t>(raw[i]);
    }
    return static_cast<std::int32_t>(bits);
}

} // namespace Engine::Nrbf
