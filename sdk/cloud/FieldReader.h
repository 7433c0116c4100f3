#pragma once
#include "sdk/cloud/FieldValue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Cloud {

// Fills record members from a document's fields by name. A missing field, or one whose kind cannot become
// the member's type, leaves the member at its default.
class FieldReader {
public:
    explicit FieldReader(const FieldValue::Map& fields) : _fields(fields) {}

    const FieldReader& Read(std::string_view name, std::string& member) const;
    const FieldReader& Read(std::string_view name, bool& member) const;
    const FieldReader& Read(std::string_view name, int& member) const;
    const FieldReader& Read(std::string_view name, std::int64_t& member) const;
    const FieldReader& Read(std::string_view name, float& member) const;
    const FieldReader& Read(std::string_view name, double& member) const;
    // Keeps the string elements only.
    const FieldReader& Read(std::string_view name, std::vector<std::string>& member) const;
    const FieldReader& Read(std::string_view name, FieldValue& member) const;

private:
    const FieldValue* Find(std::string_view name) const;

    const FieldValue::Map& _fields;
};

// One property of a record type, for mapping documents onto it:
//   static constexpr auto Properties = std::tuple{Sdk::Cloud::Property("Name", &Category::Name), ...};
template <class Record, class Member> struct Property {
    std::string_view name;
    Member Record::*member;
    constexpr Property(std::string_view propertyName, Member Record::*pointer)
        : name(propertyName), member(pointer) {}
};

} // namespace Sdk::Cloud
