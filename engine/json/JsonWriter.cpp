/*
 * Builds JSON text by appending to one string and places the commas itself. Values and keys go
 * through BeforeValue, which reads _filled, one flag for each open object or array, and _afterKey,
 * set between a key and its value. Keys and strings are then escaped by AppendQuoted. Callers must
 * pair each Begin with its End and write a Key before each value in an object, as the nesting is
 * not checked.
 */
#include "engine/json/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Engine::Json {
namespace {

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is ill-formed.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    // Turns down stray continuation bytes (0x80 to 0xBF), 0xC0 and 0xC1, which could only start
    // overlong forms, leads beyond U+10FFFF, and a sequence cut off by the end of the text.
    if (lead < 0xC2 || lead > 0xF4 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = byte(i + 1);
    if (lead == 0xE0 && second < 0xA0) return 0; // overlong
    if (lead == 0xED && second > 0x9F) return 0; // surrogate
    if (lead == 0xF0 && second < 0x90) return 0; // overlong
    if (lead == 0xF4 && second > 0x8F) return 0; // beyond U+10FFFF
    return length;
}

// Whether eight bytes are all printable ASCII other than '"' and '\\', tested on all of them at once.
bool PlainAscii8(const char* bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    std::uint64_t v;
    std::memcpy(&v, bytes, sizeof v);
    // Subtracting 1 from a zero byte borrows and sets its top bit; `~x` discards bytes whose top
    // bit was set before. A borrow can mark a wrong byte only above a real zero, so the answer for
    // the whole word is right. The XORs below turn a byte equal to the sought character into such
    // a zero.
    const auto hasZero = [&](std::uint64_t x) { return ((x - ones) & ~x & highs) != 0; };
    // The same with 0x20: 0x1F wraps to 0xFF and is caught, while 'A' (0x41) becomes 0x21 and is
    // not.
    const bool control = ((v - ones * 0x20) & ~v & highs) != 0;
    return (v & highs) == 0 && !control && !hasZero(v ^ (ones * '"')) && !hasZero(v ^ (ones * '\\'));
}

template <class Items> JsonWriter& WriteStrings(JsonWriter& writer, const Items& items) {
    writer.BeginArray();
    for (const auto& item : items) writer.String(item);
    return writer.EndArray();
}

} // namespace

JsonWriter& JsonWriter::BeginObject() {
    // Must run before the push, so that the comma and the mark go to the enclosing level and not
    // to the new one.
    BeforeValue();
    _text += '{';
    _filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    _text += '}';
    _filled.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    _text += '[';
    _filled.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    _text += ']';
    _filled.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    AppendQuoted(_text, key);
    _text += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    AppendQuoted(_text, text);
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t number) {
    BeforeValue();
    // The longest int64 takes 20 characters, sign included.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    _text.append(buffer, end);
    return *this;
}

JsonWriter& JsonWriter::Double(double number) {
    BeforeValue();
    AppendDouble(_text, number);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool flag) {
    BeforeValue();
    _text += flag ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    _text += "null";
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    // The text goes in unchecked and unescaped, so it must be one complete JSON value.
    BeforeValue();
    _text += json;
    return *this;
}

JsonWriter& JsonWriter::StringArray(const std::vector<std::string>& items) {
    return WriteStrings(*this, items);
}

JsonWriter& JsonWriter::StringArray(std::span<const std::string_view> items) {
    return WriteStrings(*this, items);
}

// For {"a":1,"b":2}: the key a finds its level unfilled and marks it, 1 only clears _afterKey, and
// the key b finds the mark and puts a comma first. Outside any object or array no comma is
// written.
void JsonWriter::BeforeValue() {
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (_filled.empty()) return;
    if (_filled.back()) _text += ',';
    _filled.back() = true;
}

void JsonWriter::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        // A run needing no escape (printable ASCII, well-formed UTF-8) goes out in one piece.
        std::size_t plain = i;
        while (plain + 8 <= text.size() && PlainAscii8(text.data() + plain)) plain += 8;
        while (plain < text.size()) {
            const unsigned char p = static_cast<unsigned char>(text[plain]);
            if (p >= 0x80) {
                const std::size_t length = Utf8SequenceLength(text, plain);
                // Ends the run before the bad byte; the next round starts on it and replaces it
                // below.
                if (length == 0) break;
                plain += length;
                continue;
            }
            if (p < 0x20 || p == '"' || p == '\\') break;
            ++plain;
        }
        if (plain > i) {
            out.append(text.data() + i, plain - i);
            i = plain;
            continue;
        }
        // With no plain run at `i`, this byte needs an escape or starts an ill-formed sequence.
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                // U+FFFD in UTF-8. Only one byte is skipped, so those after it are judged afresh:
                // 0xC3 followed by '(' gives the replacement and then '('.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::AppendDouble(std::string& out, double number) {
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back as the same double:
    // 0.1 stays "0.1" and 1.0 becomes "1". At most 24 characters are needed.
    auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    out.append(buffer, end);
}

} // namespace Engine::Json
