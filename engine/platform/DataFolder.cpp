/*
 * Picks the app's data folder from an override, the XDG data home or the home directory, and
 * creates it on disk. The shorter Locate only gathers the environment; the longer one makes the
 * choice from its arguments alone.
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

std::filesystem::path DataFolder::Locate(std::string_view overrideDir, const char* xdgDataHome,
                                         const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    // A relative value such as "data" falls through to the home directory.
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / AppFolder;
    std::filesystem::path base = home && home[0] ? home : ".";
    return base / ".local" / "share" / AppFolder;
}

std::filesystem::path DataFolder::Locate(std::string_view overrideDir) {
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // A service started without HOME still has an account home.
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    return Locate(overrideDir, std::getenv("XDG_DATA_HOME"), home);
}

Result<void> DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code code;
    bool created = std::filesystem::create_directories(folder, code);
    if (code) return Fail(code.message());
    if (!std::filesystem::is_directory(folder, code)) return Fail("not a folder");
    // An existing folder keeps its mode: create_directories returns false without an error for it.
    if (created) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
    return {};
}

} // namespace Engine
