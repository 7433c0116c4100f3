/*
 * Reads a file into a string in binary mode, so no byte is translated; the error names the path.
 */
#include "tests/support/engine/FileBytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Testing {

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace Testing
