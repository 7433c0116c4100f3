#pragma once
#include "engine/nrbf/Format.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

// A bounds-checked little-endian cursor over untrusted bytes; every failure throws DecodeError
// naming the offset.
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : _data(data) {}

    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _data.size() - _offset; }

    std::uint8_t ReadByte();
    std::int32_t ReadInt32();
    // A non-negative Int32, checked against `perItem` bytes per unit still available.
    std::int32_t ReadCount(std::string_view what, std::size_t perItem);
    // A 7-bit length-prefixed UTF-8 string.
    std::string ReadString();
    // The encoded bytes of one primitive value, as they stand in the stream.
    std::string ReadPrimitive(PrimitiveType type);
    PrimitiveType ReadPrimitiveType();

    [[noreturn]] void Fail(const std::string& reason) const;
    [[noreturn]] void FailAt(std::size_t offset, const std::string& reason) const;

private:
    std::string_view Take(std::size_t count);
    std::size_t ReadLengthPrefix();

    std::string_view _data;
    std::size_t _offset = 0;
};

} // namespace Engine::Nrbf
