/*
 * Copies fields from a document's map into record members, with one overload per member type. A
 * Read looks the name up, writes the member if the value suits it, and returns the reader so that
 * calls can be chained. The map is held by reference and must outlive the reader. The int and
 * float reads go through the 64-bit and double reads and inherit their conversions.
 */
#include "sdk/cloud/FieldReader.h"

#include <cmath>
#include <limits>

namespace Sdk::Cloud {

const FieldValue* FieldReader::Find(std::string_view name) const {
    auto it = _fields.find(name);
    return it == _fields.end() ? nullptr : &it->second;
}

const FieldReader& FieldReader::Read(std::string_view name, std::string& member) const {
    if (auto* value = Find(name); value && value->GetKind() == FieldValue::Kind::String)
        member = value->AsString();
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, bool& member) const {
    if (auto* value = Find(name); value && value->GetKind() == FieldValue::Kind::Bool)
        member = value->AsBool();
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, int& member) const {
    // Starting from the member's own value means a missing or unsuitable field writes back what
    // was there.
    std::int64_t wide = member;
    Read(name, wide);
    // A value such as 3000000000 exceeds a 32-bit int and leaves the member as it was.
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
        member = int(wide);
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, std::int64_t& member) const {
    auto* value = Find(name);
    if (!value) return *this;
    if (value->GetKind() == FieldValue::Kind::Integer) {
        member = value->AsInteger();
    } else if (value->GetKind() == FieldValue::Kind::Double) {
        // A whole double (1.0) still names an integer; a fraction does not.
        double number = value->AsDouble();
        // The bound keeps the cast inside the 64-bit range, which ends near 9.22e18; NaN fails the
        // first comparison and infinity the second.
        if (std::trunc(number) == number && std::abs(number) < 9.0e18) member = std::int64_t(number);
    }
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, float& member) const {
    double wide = member;
    Read(name, wide);
    member = float(wide);
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, double& member) const {
    auto* value = Find(name);
    if (value &&
        (value->GetKind() == FieldValue::Kind::Double || value->GetKind() == FieldValue::Kind::Integer))
        member = value->AsDouble();
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, std::vector<std::string>& member) const {
    auto* value = Find(name);
    if (!value || value->GetKind() != FieldValue::Kind::Array) return *this;
    // Clearing comes after the kind check, so a non-array keeps the default list, while an array
    // replaces it even when it holds no strings.
    member.clear();
    for (const auto& item : value->AsArray())
        if (item.GetKind() == FieldValue::Kind::String) member.push_back(item.AsString());
    return *this;
}

const FieldReader& FieldReader::Read(std::string_view name, FieldValue& member) const {
    if (auto* value = Find(name)) member = *value;
    return *this;
}

} // namespace Sdk::Cloud
