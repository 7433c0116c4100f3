#pragma once
#include <filesystem>
#include <string>

namespace Testing {

// What the built saved-list inspector (zev21-nrbf decode) prints for a file: its record as JSON.
std::string DecodedByInspector(const std::filesystem::path& file);

} // namespace Testing
