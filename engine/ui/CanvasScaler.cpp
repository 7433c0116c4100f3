/*
 * Turns a screen size into one scale factor relative to the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (resolution.x > 0 && resolution.y > 0 && std::isfinite(resolution.x) && std::isfinite(resolution.y))
        _referenceResolution = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (std::isfinite(match)) _match = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (!(screen.x > 0 && screen.y > 0)) return 1;
    const float byWidth = std::log2(screen.x / _referenceResolution.x);
    const float byHeight = std::log2(screen.y / _referenceResolution.y);
    // Blending logarithms averages ratios: a 2160x1920 screen against 1080x1920 gives 1 and 0, so
    // a match of 0.5 yields 2^0.5, about 1.41, not 1.5.
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

} // namespace Engine
