/*
 * Derives pinhole lenses from a field of view or from another frame size, and gives the field of
 * view back.
 */
#include "sdk/ar/camera/CameraIntrinsics.h"

#include <cmath>
#include <numbers>

namespace Sdk::Ar {

CameraIntrinsics CameraIntrinsics::FromFieldOfView(int width, int height, double verticalDegrees) {
    // Dividing by 360 halves the angle as it becomes radians: 480 rows at 60 degrees give 240 /
    // tan(30°), about 415.7 pixels.
    const double f = height / 2.0 / std::tan(verticalDegrees * std::numbers::pi / 360.0);
    return {f, f, width / 2.0, height / 2.0, width, height};
}

CameraIntrinsics CameraIntrinsics::ScaledTo(int newWidth, int newHeight) const {
    if (!IsValid() || newWidth <= 0 || newHeight <= 0) return *this;
    const double sx = static_cast<double>(newWidth) / width, sy = static_cast<double>(newHeight) / height;
    return {fx * sx, fy * sy, cx * sx, cy * sy, newWidth, newHeight};
}

double CameraIntrinsics::VerticalFieldOfView() const {
    return fy > 0 ? 2 * std::atan(height / 2.0 / fy) * 180 / std::numbers::pi : 0;
}

} // namespace Sdk::Ar
