#include "engine/scene3d/CameraLens.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CameraLens::SetIntrinsics(const Intrinsics& intrinsics) {
    const bool valid = std::isfinite(intrinsics.fx) && std::isfinite(intrinsics.fy) && intrinsics.fx > 0 &&
                       intrinsics.fy > 0 && std::isfinite(intrinsics.cx) && std::isfinite(intrinsics.cy) &&
                       intrinsics.imageWidth > 0 && intrinsics.imageHeight > 0;
    if (valid) _intrinsics = intrinsics;
}

CameraLens::Projection CameraLens::ProjectionFor(float viewWidth, float viewHeight) const {
    if (!IsValid() || !(viewWidth > 0) || !(viewHeight > 0)) return {};
    const auto& k = _intrinsics;
    const float w = static_cast<float>(k.imageWidth), h = static_cast<float>(k.imageHeight);
    // The picture is scaled by `s` to cover the view, centred; pixel rows run down, the camera's y up.
    const float s = std::max(viewWidth / w, viewHeight / h);
    return {2 * s * k.fx / viewWidth, 2 * s * k.fy / viewHeight, 2 * s * (k.cx - w / 2) / viewWidth,
            -2 * s * (k.cy - h / 2) / viewHeight};
}

} // namespace Engine
