/*
 * Creates a uniquely named temporary folder and deletes it with its owner.
 */
#include "tests/support/engine/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Testing {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zev21-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Testing
