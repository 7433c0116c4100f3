/*
 * Reads numbers, counts, strings and primitive values from a byte buffer, moving _offset forward.
 * All reads go through Take, which checks the bytes left before it moves, so short input ends in a
 * DecodeError. Methods that check a value after reading it remember where it began, so that the
 * error points there and not past it.
 */
#include "engine/nrbf/ByteReader.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Utf8.h"

namespace Engine::Nrbf {

namespace {

// Bytes of a fixed-size primitive; 0 for the variable-size ones.
std::size_t FixedSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    default:
        return 0;
    }
}

} // namespace

void ByteReader::Fail(const std::string& reason) const { throw DecodeError(_offset, reason); }

void ByteReader::FailAt(std::size_t offset, const std::string& reason) const {
    throw DecodeError(offset, reason);
}

std::string_view ByteReader::Take(std::size_t count) {
    // Compared with what is left, not by adding to _offset, where a huge count could wrap round.
    if (count > Remaining()) {
        Fail("needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
    }
    auto bytes = _data.substr(_offset, count);
    _offset += count;
    return bytes;
}

std::uint8_t ByteReader::ReadByte() { return static_cast<std::uint8_t>(Take(1)[0]); }

std::int32_t ByteReader::ReadInt32() {
    auto bytes = Take(4);
    std::uint32_t value = 0;
    // Little-endian, so the last byte is taken first: 2C 01 00 00 gives 0x12C, 300.
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t ByteReader::ReadCount(std::string_view what, std::size_t perItem) {
    auto at = _offset;
    auto count = ReadInt32();
    if (count < 0) {
        FailAt(at, std::string(what) + " is negative (" + std::to_string(count) + ")");
    }
    // Dividing avoids an overflowing product. With 10 bytes left and 4 per item at most 2 items
    // pass; a perItem of 0 skips the check.
    if (perItem > 0 && static_cast<std::size_t>(count) > Remaining() / perItem) {
        FailAt(at, std::string(what) + " " + std::to_string(count) + " exceeds the " +
                       std::to_string(Remaining()) + " bytes left");
    }
    return count;
}

std::size_t ByteReader::ReadLengthPrefix() {
    auto at = _offset;
    std::uint32_t value = 0;
    // Seven bits per byte, lowest group first, the high bit meaning more follow: AC 02 is 44 + (2
    // << 7) = 300.
    for (int shift = 0; shift < 35; shift += 7) {
        auto byte = ReadByte();
        // The fifth byte has room for three bits only, which keeps the length within 31 bits; a
        // continuation bit here fails too.
        if (shift == 28 && byte > 0x07) {
            FailAt(at, "string length prefix out of range");
        }
        value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    FailAt(at, "string length prefix out of range");
}

std::string ByteReader::ReadString() {
    auto lengthAt = _offset;
    auto length = ReadLengthPrefix();
    // Take would fail as well, but this error points at the length prefix.
    if (length > Remaining()) {
        FailAt(lengthAt, "string length " + std::to_string(length) + " exceeds the " +
                             std::to_string(Remaining()) + " bytes left");
    }
    auto start = _offset;
    auto bytes = Take(length);
    if (auto bad = Utf8::FirstInvalid(bytes); bad != std::string_view::npos) {
        FailAt(start + bad, "invalid UTF-8 in string");
    }
    return std::string(bytes);
}

PrimitiveType ByteReader::ReadPrimitiveType() {
    auto at = _offset;
    auto code = ReadByte();
    auto type = static_cast<PrimitiveType>(code);
    // Besides the refused 0 and 4, this relies on UInt64 having the highest code.
    if (code == 0 || code == 4 || code > static_cast<std::uint8_t>(PrimitiveType::UInt64)) {
        FailAt(at, "unknown primitive type " + std::to_string(code));
    }
    return type;
}

// Returns the value's encoded bytes, not a converted value; a Decimal keeps its length prefix.
std::string ByteReader::ReadPrimitive(PrimitiveType type) {
    auto start = _offset;
    if (auto size = FixedSize(type); size > 0) {
        return std::string(Take(size));
    }
    if (type == PrimitiveType::Decimal) {
        ReadString();
    } else {
        // Char: one UTF-8 encoded character.
        auto lead = ReadByte();
        // The lead byte gives the length: E2 takes two more, as in E2 82 AC. A stray 80 takes one
        // and then fails the check below.
        std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        Take(extra);
        if (Utf8::FirstInvalid(_data.substr(start, _offset - start)) != std::string_view::npos) {
            FailAt(start, "invalid UTF-8 in char");
        }
    }
    return std::string(_data.substr(start, _offset - start));
}

} // namespace Engine::Nrbf
