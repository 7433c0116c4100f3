/*
 * Returns what the inspector tool prints for a file, run through the shell; its exit code is
 * dropped.
 */
#include "tests/support/app/SavedListInspector.h"

#include "tests/support/engine/CommandRun.h"

namespace Testing {

std::string DecodedByInspector(const std::filesystem::path& file) {
    return CommandRun::Of(std::string(ZEV21_BINARY_DIR "/tools/zev21-nrbf/zev21-nrbf decode '") +
                          file.string() + "'")
        .output;
}

} // namespace Testing
