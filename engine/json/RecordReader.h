#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonValue.h"

namespace Engine::Json {

// Fills the fields of a record from a JSON object. A key that is absent, null or of another type leaves the
// field as it was (its default); keys the record does not ask for are ignored.
class RecordReader {
public:
    explicit RecordReader(JsonValue object) : _object(object) {}

    bool IsObject() const { return _object.IsObject(); }

    const RecordReader& Read(std::string_view key, std::string& field) const;
    const RecordReader& Read(std::string_view key, int& field) const;
    const RecordReader& Read(std::string_view key, std::int64_t& field) const;
    const RecordReader& Read(std::string_view key, float& field) const;
    const RecordReader& Read(std::string_view key, double& field) const;
    const RecordReader& Read(std::string_view key, bool& field) const;
    // Only the string elements of the array are kept.
    const RecordReader& Read(std::string_view key, std::vector<std::string>& field) const;

private:
    JsonValue _object;
};

} // namespace Engine::Json
