/*
 * Mixes two shots field by field for the moments between two keys of a path.
 */
#include "sdk/ar/camera/VirtualShot.h"

namespace Sdk::Ar {

VirtualShot VirtualShot::Blend(const VirtualShot& a, const VirtualShot& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    VirtualShot s;
    s.distance = mix(a.distance, b.distance);
    s.tilt = mix(a.tilt, b.tilt);
    s.pan = mix(a.pan, b.pan);
    // Angles mix as plain numbers: 350 to 10 passes through 180, not through 0.
    s.turn = mix(a.turn, b.turn);
    s.offsetX = mix(a.offsetX, b.offsetX);
    s.offsetY = mix(a.offsetY, b.offsetY);
    s.blur = mix(a.blur, b.blur);
    s.blurAngle = mix(a.blurAngle, b.blurAngle);
    s.light = mix(a.light, b.light);
    s.lightSlope = mix(a.lightSlope, b.lightSlope);
    s.noise = mix(a.noise, b.noise);
    // Quality 0 means no coding, so mixing 0 with 80 would pass through very poor qualities.
    s.jpegQuality = t < 0.5 ? a.jpegQuality : b.jpegQuality;
    s.hidden = mix(a.hidden, b.hidden);
    return s;
}

} // namespace Sdk::Ar
