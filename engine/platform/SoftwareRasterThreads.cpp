/*
 * Sizes the software rasteriser's thread count to the window.
 */
#include "engine/platform/SoftwareRasterThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Engine {

int SoftwareRasterThreads::For(int width, int height) {
    const long long pixels = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    // 450x800 is 360,000 pixels and gives 2; 1920x1080 gives 2 + 3, capped to 4.
    return static_cast<int>(std::min(2 + pixels / 600000, 4LL));
}

void SoftwareRasterThreads::Limit(int width, int height) {
    ::setenv("LP_NUM_THREADS", std::to_string(For(width, height)).c_str(), 0);
}

} // namespace Engine
