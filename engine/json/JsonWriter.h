#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Json {

// Writes compact JSON: keys in the order given, numbers in the invariant shortest form, strings escaped as
// JSON requires with non-ASCII text kept as UTF-8. Commas are placed by the writer.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // Names the next value of the current object.
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view text);
    JsonWriter& Int(std::int64_t number);
    // Not-a-number and infinities have no JSON form and are written as null.
    JsonWriter& Double(double number);
    JsonWriter& Bool(bool flag);
    JsonWriter& Null();
    // Inserts text that already is one JSON value.
    JsonWriter& Raw(std::string_view json);
    JsonWriter& StringArray(const std::vector<std::string>& items);
    JsonWriter& StringArray(std::span<const std::string_view> items);

    // Room for a text of about that size, so that a large one is not copied as it grows.
    void Reserve(std::size_t bytes) { _text.reserve(bytes); }
    const std::string& Text() const { return _text; }
    std::string Take() { return std::move(_text); }

    // The quoted JSON string of text; ill-formed UTF-8 becomes U+FFFD so the output always parses.
    static void AppendQuoted(std::string& out, std::string_view text);
    static void AppendDouble(std::string& out, double number);

private:
    void BeforeValue();

    std::string _text;
    // One flag per open container: whether it already holds an element.
    std::vector<bool> _filled;
    bool _afterKey = false;
};

} // namespace Engine::Json
