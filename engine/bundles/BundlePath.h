#pragma once
#include <string_view>

namespace Engine::Bundles {

// Names of the files inside a bundle: relative, "/"-separated, each segment a plain name. Anything that
// could reach outside the bundle once unpacked ("..", an absolute path, a drive, a backslash) is refused.
bool IsSafeBundlePath(std::string_view path);

} // namespace Engine::Bundles
