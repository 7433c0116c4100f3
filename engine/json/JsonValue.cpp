/*
 * Reads elements of a parsed simdjson document, turning its errors into plain answers. A lookup
 * checks that the value is present and of the needed kind, and otherwise gives a missing value, 0,
 * an empty range or the caller's fallback. Lookups can therefore be chained without a check at
 * each step.
 */
#include "engine/json/JsonValue.h"

#include <algorithm>
#include <cmath>

namespace Engine::Json {

JsonType JsonValue::Type() const {
    if (!_present) return JsonType::Missing;
    switch (_element.type()) {
    case simdjson::dom::element_type::ARRAY:
        return JsonType::Array;
    case simdjson::dom::element_type::OBJECT:
        return JsonType::Object;
    case simdjson::dom::element_type::STRING:
        return JsonType::String;
    case simdjson::dom::element_type::BOOL:
        return JsonType::Bool;
    case simdjson::dom::element_type::NULL_VALUE:
        return JsonType::Null;
    // simdjson has separate types for signed, unsigned and floating numbers; all three are one
    // Number here.
    default:
        return JsonType::Number;
    }
}

JsonValue JsonValue::operator[](std::string_view key) const {
    if (!_present) return {};
    simdjson::dom::object object;
    if (_element.get_object().get(object) != simdjson::SUCCESS) return {};
    simdjson::dom::element found;
    if (object.at_key(key).get(found) != simdjson::SUCCESS) return {};
    return JsonValue(found);
}

JsonValue JsonValue::operator[](std::size_t index) const {
    if (!_present) return {};
    simdjson::dom::array array;
    if (_element.get_array().get(array) != simdjson::SUCCESS) return {};
    simdjson::dom::element found;
    // simdjson walks the array from its start to reach an index, so reading a whole array is
    // cheaper through Items.
    if (array.at(index).get(found) != simdjson::SUCCESS) return {};
    return JsonValue(found);
}

std::size_t JsonValue::Size() const {
    if (!_present) return 0;
    simdjson::dom::array array;
    if (_element.get_array().get(array) == simdjson::SUCCESS) return array.size();
    simdjson::dom::object object;
    if (_element.get_object().get(object) == simdjson::SUCCESS) return object.size();
    return 0;
}

void JsonValue::MembersByKey(std::span<const std::string_view> keys, std::span<JsonValue> values) const {
    // Done before the object check, so that nothing from an earlier record stays in `values` when
    // this one is no object or lacks a key.
    std::fill(values.begin(), values.end(), JsonValue());
    simdjson::dom::object object;
    if (!_present || _element.get_object().get(object) != simdjson::SUCCESS) return;
    const std::size_t count = std::min(keys.size(), values.size());
    // Searches from the expected slot to the end, then wraps to the start; `count` means not
    // found. With keys id, name, tag and members id, tag, name: id matches at 0, tag is found at 2
    // after one miss, and name starts at 3, wraps and is found at 1.
    const auto find = [&](std::string_view key, std::size_t from) {
        for (std::size_t at = from; at < count; ++at)
            if (keys[at] == key) return at;
        for (std::size_t at = 0; at < from && at < count; ++at)
            if (keys[at] == key) return at;
        return count;
    };
    std::size_t expected = 0;
    // The members are read straight from the parsed document: building each as a JsonMember and copying
    // it costs more than the lookup itself.
    for (const simdjson::dom::key_value_pair member : object) {
        const std::size_t slot = find(member.key, expected);
        // An unknown member leaves `expected` alone, so the next known one can still match at the
        // first comparison.
        if (slot == count) continue;
        // A slot already filled is kept, which makes the first of repeated members win.
        if (!values[slot]._present) values[slot] = JsonValue(member.value);
        expected = slot + 1;
    }
}

std::int64_t JsonValue::GetInt(std::int64_t fallback) const {
    if (!_present) return fallback;
    std::int64_t whole = 0;
    if (_element.get_int64().get(whole) == simdjson::SUCCESS) return whole;
    double number = 0;
    // Unsigned numbers too large for an int64 also come this way and are turned down by the limit
    // below.
    if (_element.get_double().get(number) != simdjson::SUCCESS) return fallback;
    // 2^63 as a double: the first value an int64 cannot hold.
    constexpr double limit = 9223372036854775808.0;
    // 3.0 gives 3, while 3.5 gives the fallback. -2^63 itself passes, since an int64 holds it. The
    // range must be tested before the cast, which is undefined for a value that does not fit.
    if (std::trunc(number) != number || number >= limit || number < -limit) return fallback;
    return static_cast<std::int64_t>(number);
}

std::string JsonValue::RawJson() const {
    if (!_present) return {};
    return simdjson::minify(_element);
}

JsonValue::ArrayRange JsonValue::Items() const {
    simdjson::dom::array array;
    if (!_present || _element.get_array().get(array) != simdjson::SUCCESS) return {};
    return ArrayRange(array);
}

JsonValue::ObjectRange JsonValue::Members() const {
    simdjson::dom::object object;
    if (!_present || _element.get_object().get(object) != simdjson::SUCCESS) return {};
    return ObjectRange(object);
}

} // namespace Engine::Json
