#pragma once
#include "engine/json/JsonValue.h"

namespace Engine::Json {

// A value of a document that dies at the end of the expression (JsonDocument::Parse(text)["id"]): it can be
// read in that expression and nowhere else. Every read needs an rvalue, so `auto v = Parse(text)["a"];`
// followed by a read of `v` does not compile, and it gives no views (string views, ranges) that would
// outlive the document.
class JsonTemporaryValue {
public:
    explicit JsonTemporaryValue(JsonValue value) : _value(value) {}
    JsonTemporaryValue(const JsonTemporaryValue&) = delete;
    JsonTemporaryValue& operator=(const JsonTemporaryValue&) = delete;

    JsonType Type() && { return _value.Type(); }
    bool IsMissing() && { return _value.IsMissing(); }
    bool IsNull() && { return _value.IsNull(); }
    bool IsObject() && { return _value.IsObject(); }
    bool IsArray() && { return _value.IsArray(); }
    bool IsString() && { return _value.IsString(); }
    bool IsNumber() && { return _value.IsNumber(); }
    bool IsBool() && { return _value.IsBool(); }

    JsonTemporaryValue operator[](std::string_view key) && { return JsonTemporaryValue(_value[key]); }
    JsonTemporaryValue operator[](std::size_t index) && { return JsonTemporaryValue(_value[index]); }
    std::size_t Size() && { return _value.Size(); }

    std::string GetString(std::string_view fallback = {}) && { return _value.GetString(fallback); }
    std::int64_t GetInt(std::int64_t fallback = 0) && { return _value.GetInt(fallback); }
    double GetDouble(double fallback = 0.0) && { return _value.GetDouble(fallback); }
    bool GetBool(bool fallback = false) && { return _value.GetBool(fallback); }
    std::string RawJson() && { return _value.RawJson(); }

private:
    JsonValue _value;
};

} // namespace Engine::Json
