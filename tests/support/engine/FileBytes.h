#pragma once
#include <filesystem>
#include <string>

namespace Testing {

// The whole content of a file; throws std::runtime_error when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

} // namespace Testing
