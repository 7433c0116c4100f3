#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine::Nrbf {

// Appends little-endian integers and 7-bit length-prefixed strings to a byte buffer.
class ByteWriter {
public:
    void WriteByte(std::uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    void WriteInt32(std::int32_t value);
    void WriteString(std::string_view text);
    void WriteRaw(std::string_view bytes) { _bytes.append(bytes); }
    void Reserve(std::size_t bytes) { _bytes.reserve(bytes); }

    std::string Take() { return std::move(_bytes); }

private:
    std::string _bytes;
};

} // namespace Engine::Nrbf
