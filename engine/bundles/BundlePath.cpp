/*
 * Decides whether a path names a file inside a bundle, by its text alone and without touching the
 * disk.
 */
#include "engine/bundles/BundlePath.h"

namespace Engine::Bundles {

bool IsSafeBundlePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // With no slash left, the segment is the whole rest; "a//b" fails on its empty middle
        // segment.
        const std::string_view segment = path.substr(0, slash);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        if (path.empty()) return false; // a trailing "/" names a folder, not a file
    }
    return true;
}

} // namespace Engine::Bundles
