#include "tests/support/app/SavedListInspector.h"

#include <cstdio>

namespace Testing {

std::string DecodedByInspector(const std::filesystem::path& file) {
    const std::string command =
        std::string(ZEV21_BINARY_DIR "/tools/zev21-nrbf/zev21-nrbf decode '") + file.string() + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

} // namespace Testing
