/*
 * Turns JSON values into C++ fields one key at a time; each overload returns the reader, so a
 * whole record can be read in one chain of calls.
 */
#include "engine/json/RecordReader.h"

#include <limits>

namespace Engine::Json {

const RecordReader& RecordReader::Read(std::string_view key, std::string& field) const {
    if (auto value = _object[key]; value.IsString()) field = value.GetString();
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, int& field) const {
    // The smallest int64 stands for "no number", and a number beyond int is refused rather than
    // cut: 3000000000 is above 2147483647 and leaves the field alone.
    constexpr auto missing = std::numeric_limits<std::int64_t>::min();
    auto number = _object[key].GetInt(missing);
    if (number != missing && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max())
        field = static_cast<int>(number);
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, std::int64_t& field) const {
    // The field's own value is the fallback, so a failed lookup writes back what was there.
    field = _object[key].GetInt(field);
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, float& field) const {
    if (auto value = _object[key]; value.IsNumber()) field = static_cast<float>(value.GetDouble());
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, double& field) const {
    field = _object[key].GetDouble(field);
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, bool& field) const {
    field = _object[key].GetBool(field);
    return *this;
}

const RecordReader& RecordReader::Read(std::string_view key, std::vector<std::string>& field) const {
    auto value = _object[key];
    if (!value.IsArray()) return *this;
    // Cleared only once an array is certain, so an empty array empties the field while another
    // type keeps it.
    field.clear();
    for (auto item : value.Items())
        if (item.IsString()) field.push_back(item.GetString());
    return *this;
}

} // namespace Engine::Json
