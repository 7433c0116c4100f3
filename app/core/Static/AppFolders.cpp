/*
 * Finds the build folder from the executable's real path, or uses the working directory when that
 * fails.
 */
#include "app/core/Static/AppFolders.h"

namespace Static {

std::filesystem::path AppFolders::Build() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    // /b/app/zev21 gives /b/app, then /b.
    return ec ? std::filesystem::current_path() : exe.parent_path().parent_path();
}

} // namespace Static
