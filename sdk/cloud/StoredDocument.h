#pragma once
#include "sdk/cloud/FieldReader.h"
#include "sdk/cloud/FieldValue.h"

#include <string>
#include <string_view>
#include <tuple>

namespace Sdk::Cloud {

// What a read gives of one document: its id, whether it exists, and its fields.
class StoredDocument {
public:
    StoredDocument() = default;
    StoredDocument(std::string id, bool exists, FieldValue::Map fields)
        : _id(std::move(id)), _exists(exists), _fields(std::move(fields)) {}

    const std::string& Id() const { return _id; }
    bool Exists() const { return _exists; }
    const FieldValue::Map& Fields() const { return _fields; }
    // The field, or a null value when absent.
    const FieldValue& Get(std::string_view name) const;

    // A record of type T whose members named in T::Properties are filled from the fields of those names.
    template <class T> T ConvertTo() const {
        T record{};
        FieldReader reader(_fields);
        std::apply(
            [&](const auto&... property) { (reader.Read(property.name, record.*property.member), ...); },
            T::Properties);
        return record;
    }

private:
    std::string _id;
    bool _exists = false;
    FieldValue::Map _fields;
};

} // namespace Sdk::Cloud
