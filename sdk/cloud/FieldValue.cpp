/*
 * Converts field values from JSON and back, and reads them by type. FromJson and Write recurse
 * through arrays and maps, so nesting depth becomes call depth. The scalar reads test the variant
 * and give the fallback on a mismatch, while the array and map reads return a reference, either to
 * the held container or to a shared empty one.
 */
#include "sdk/cloud/FieldValue.h"

#include "engine/json/JsonWriter.h"

namespace Sdk::Cloud {
namespace {

void Write(Engine::Json::JsonWriter& writer, const FieldValue& value) {
    // GetKind casts the variant's index, so the Kind enumerators and the variant's alternatives
    // must stay in the same order for these cases to match.
    switch (value.GetKind()) {
    case FieldValue::Kind::Null:
        writer.Null();
        break;
    case FieldValue::Kind::String:
        writer.String(value.AsString());
        break;
    case FieldValue::Kind::Bool:
        writer.Bool(value.AsBool());
        break;
    case FieldValue::Kind::Integer:
        writer.Int(value.AsInteger());
        break;
    case FieldValue::Kind::Double:
        writer.Double(value.AsDouble());
        break;
    case FieldValue::Kind::Array:
        writer.BeginArray();
        for (const auto& item : value.AsArray()) Write(writer, item);
        writer.EndArray();
        break;
    case FieldValue::Kind::Map:
        writer.BeginObject();
        // The map iterates in key order, so members come out sorted by name, not in the order they
        // were read.
        for (const auto& [key, member] : value.AsMap()) Write(writer.Key(key), member);
        writer.EndObject();
        break;
    }
}

} // namespace

FieldValue FieldValue::FromJson(Engine::Json::JsonValue json) {
    if (json.IsString()) return FieldValue(json.GetString());
    if (json.IsBool()) return FieldValue(json.GetBool());
    if (json.IsNumber()) {
        // Whole numbers written without a fraction or exponent are integers; anything else is a double.
        const auto raw = json.RawJson();
        // The raw text decides, not the value: 5 becomes an Integer, while 5.0 and 5e0 become
        // Doubles.
        if (raw.find_first_of(".eE") == std::string::npos) return FieldValue(json.GetInt());
        return FieldValue(json.GetDouble());
    }
    if (json.IsArray()) {
        Array items;
        items.reserve(json.Size());
        for (auto item : json.Items()) items.push_back(FromJson(item));
        return FieldValue(std::move(items));
    }
    if (json.IsObject()) {
        Map members;
        // emplace does not overwrite, so with a repeated key the first one stays.
        for (auto member : json.Members()) members.emplace(std::string(member.key), FromJson(member.value));
        return FieldValue(std::move(members));
    }
    return {};
}

std::string FieldValue::AsString(std::string_view fallback) const {
    if (auto* text = std::get_if<std::string>(&_value)) return *text;
    return std::string(fallback);
}

bool FieldValue::AsBool(bool fallback) const {
    if (auto* flag = std::get_if<bool>(&_value)) return *flag;
    return fallback;
}

std::int64_t FieldValue::AsInteger(std::int64_t fallback) const {
    if (auto* number = std::get_if<std::int64_t>(&_value)) return *number;
    return fallback;
}

double FieldValue::AsDouble(double fallback) const {
    if (auto* number = std::get_if<double>(&_value)) return *number;
    // Integers beyond 2^53 may be rounded by this conversion.
    if (auto* number = std::get_if<std::int64_t>(&_value)) return double(*number);
    return fallback;
}

const FieldValue::Array& FieldValue::AsArray() const {
    // The static outlives the call, whereas a reference to held items lasts only as long as this
    // value keeps them.
    static const Array empty;
    auto* items = std::get_if<Array>(&_value);
    return items ? *items : empty;
}

const FieldValue::Map& FieldValue::AsMap() const {
    static const Map empty;
    auto* members = std::get_if<Map>(&_value);
    return members ? *members : empty;
}

std::string FieldValue::ToText() const {
    switch (GetKind()) {
    case Kind::Null:
        return {};
    case Kind::String:
        return AsString();
    case Kind::Bool:
        return AsBool() ? "true" : "false";
    default:
        // Numbers share the JSON path; a string inside an array is quoted here, though a bare one
        // is not.
        return ToJson();
    }
}

std::string FieldValue::ToJson() const {
    Engine::Json::JsonWriter writer;
    Write(writer, *this);
    return writer.Take();
}

} // namespace Sdk::Cloud
