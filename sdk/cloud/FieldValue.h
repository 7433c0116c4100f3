#pragma once
#include "engine/json/JsonValue.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Sdk::Cloud {

// One typed field of a stored document: null, string, bool, integer, double, array or map.
class FieldValue {
public:
    enum class Kind { Null, String, Bool, Integer, Double, Array, Map };
    using Array = std::vector<FieldValue>;
    using Map = std::map<std::string, FieldValue, std::less<>>;

    FieldValue() = default;
    FieldValue(std::string text) : _value(std::move(text)) {}
    FieldValue(const char* text) : _value(std::string(text)) {}
    FieldValue(bool flag) : _value(flag) {}
    FieldValue(std::int64_t number) : _value(number) {}
    FieldValue(int number) : _value(std::int64_t(number)) {}
    FieldValue(double number) : _value(number) {}
    FieldValue(Array items) : _value(std::move(items)) {}
    FieldValue(Map members) : _value(std::move(members)) {}

    static FieldValue FromJson(Engine::Json::JsonValue json);

    Kind GetKind() const { return Kind(_value.index()); }

    // Typed reads; a value of another kind gives the fallback. Integers read as doubles too.
    std::string AsString(std::string_view fallback = {}) const;
    bool AsBool(bool fallback = false) const;
    std::int64_t AsInteger(std::int64_t fallback = 0) const;
    double AsDouble(double fallback = 0.0) const;
    const Array& AsArray() const;
    const Map& AsMap() const;

    // The text form: a string as is, "true"/"false", numbers in the invariant shortest form, arrays and
    // maps as compact JSON, "" for null.
    std::string ToText() const;
    std::string ToJson() const;

    bool operator==(const FieldValue&) const = default;

private:
    std::variant<std::monostate, std::string, bool, std::int64_t, double, Array, Map> _value;
};

} // namespace Sdk::Cloud
