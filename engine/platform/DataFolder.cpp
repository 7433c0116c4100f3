#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace Engine {

std::filesystem::path DataFolder::Locate(std::string_view overrideDir, const char* xdgDataHome, const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    if (xdgDataHome && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / AppFolder;
    std::filesystem::path base = home && home[0] ? home : "/tmp";
    return base / ".local" / "share" / AppFolder;
}

std::filesystem::path DataFolder::Locate(std::string_view overrideDir) {
    return Locate(overrideDir, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

bool DataFolder::Ensure(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    bool created = std::filesystem::create_directories(folder, code);
    if (code) {
        error = code.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, code)) {
        error = "not a folder";
        return false;
    }
    if (created) std::filesystem::permissions(folder, std::filesystem::perms::owner_all, code);
    return true;
}

} // namespace Engine
