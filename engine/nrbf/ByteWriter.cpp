/*
 * Fixed-width and variable-length encodings built up one byte at a time on WriteByte.
 */
#include "engine/nrbf/ByteWriter.h"

#include <stdexcept>

namespace Engine::Nrbf {

void ByteWriter::WriteInt32(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        WriteByte(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
}

void ByteWriter::WriteString(std::string_view text) {
    if (text.size() > 0x7FFFFFFF) {
        throw std::length_error("string too long for the stream");
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // Each byte carries seven bits, lowest first, with its top bit set while more follow: 300
    // becomes AC 02.
    while (length >= 0x80) {
        WriteByte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<std::uint8_t>(length));
    _bytes.append(text);
}

} // namespace Engine::Nrbf
