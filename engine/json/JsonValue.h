#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <simdjson.h>

namespace Engine::Json {

class JsonMember;

enum class JsonType { Missing, Null, Bool, Number, String, Array, Object };

// A read-only view of one element of a parsed document; valid while its JsonDocument lives.
// A default-made value is "missing": every lookup on it gives missing again and every typed read its
// fallback.
class JsonValue {
public:
    class ArrayRange;
    class ObjectRange;

    JsonValue() = default;
    explicit JsonValue(simdjson::dom::element element) : _element(element), _present(true) {}

    // One look at the element, for readers that branch on the kind of every value.
    JsonType Type() const;
    bool IsMissing() const { return !_present; }
    bool IsNull() const { return _present && _element.is_null(); }
    bool IsObject() const { return _present && _element.is_object(); }
    bool IsArray() const { return _present && _element.is_array(); }
    bool IsString() const { return _present && _element.is_string(); }
    bool IsNumber() const { return _present && _element.is_number(); }
    bool IsBool() const { return _present && _element.is_bool(); }

    // The member of that key (first one when repeated), or missing.
    JsonValue operator[](std::string_view key) const;
    // The element at that index of an array, or missing.
    JsonValue operator[](std::size_t index) const;
    // Elements of an array or members of an object; 0 otherwise.
    std::size_t Size() const;
    // The members of an object whose keys are in `keys`, found in one pass: values[i] becomes the member of
    // keys[i] (the first one when repeated), missing when absent; `values` holds as many as `keys`. The pass
    // expects the members in the order of `keys`, which costs one comparison per member; members in another
    // order or unknown cost a scan of `keys`. Quicker than a lookup per key for records read whole.
    void MembersByKey(std::span<const std::string_view> keys, std::span<JsonValue> values) const;

    // The typed reads below are defined here: records read whole call them for every member.
    std::string_view GetStringView(std::string_view fallback = {}) const {
        std::string_view text;
        if (!_present || _element.get_string().get(text) != simdjson::SUCCESS) return fallback;
        return text;
    }
    std::string GetString(std::string_view fallback = {}) const {
        return std::string(GetStringView(fallback));
    }
    // Integers as they are; a floating number only when it is whole and in range.
    std::int64_t GetInt(std::int64_t fallback = 0) const;
    double GetDouble(double fallback = 0.0) const {
        double number = 0;
        if (!_present || _element.get_double().get(number) != simdjson::SUCCESS) return fallback;
        return number;
    }
    bool GetBool(bool fallback = false) const {
        bool flag = false;
        if (!_present || _element.get_bool().get(flag) != simdjson::SUCCESS) return fallback;
        return flag;
    }

    // The element's own JSON text, compact; "" when missing.
    std::string RawJson() const;

    // Empty ranges unless this value is an array (resp. an object).
    ArrayRange Items() const;
    ObjectRange Members() const;

private:
    simdjson::dom::element _element;
    bool _present = false;
};

class JsonMember {
public:
    std::string_view key;
    JsonValue value;
};

class JsonValue::ArrayRange {
public:
    class Iterator {
    public:
        explicit Iterator(simdjson::dom::array::iterator it) : _it(it) {}
        JsonValue operator*() const { return JsonValue(*_it); }
        Iterator& operator++() {
            ++_it;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _it != other._it; }

    private:
        simdjson::dom::array::iterator _it;
    };

    ArrayRange() = default;
    explicit ArrayRange(simdjson::dom::array array) : _array(array), _present(true) {}
    Iterator begin() const { return Iterator(_present ? _array.begin() : simdjson::dom::array::iterator()); }
    Iterator end() const { return Iterator(_present ? _array.end() : simdjson::dom::array::iterator()); }

private:
    simdjson::dom::array _array;
    bool _present = false;
};

class JsonValue::ObjectRange {
public:
    class Iterator {
    public:
        explicit Iterator(simdjson::dom::object::iterator it) : _it(it) {}
        JsonMember operator*() const { return JsonMember{_it.key(), JsonValue(_it.value())}; }
        Iterator& operator++() {
            ++_it;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return _it != other._it; }

    private:
        simdjson::dom::object::iterator _it;
    };

    ObjectRange() = default;
    explicit ObjectRange(simdjson::dom::object object) : _object(object), _present(true) {}
    Iterator begin() const {
        return Iterator(_present ? _object.begin() : simdjson::dom::object::iterator());
    }
    Iterator end() const { return Iterator(_present ? _object.end() : simdjson::dom::object::iterator()); }

private:
    simdjson::dom::object _object;
    bool _present = false;
};

} // namespace Engine::Json
