/*
 * Creates a uniquely named folder and deletes it with its contents when the object ends.
 */
#include "tests/support/TempFolder.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace Testing {

TempFolder::TempFolder() {
    auto pattern = (std::filesystem::temp_directory_path() / "zev21-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    // mkdtemp has replaced the X's in place, so pattern now names the real folder.
    _path = pattern;
}

TempFolder::~TempFolder() {
    // Takes any error without throwing, since this is a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace Testing
