#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Gives the camera on the same object a real camera's lens instead of its field of view: a pinhole's focal
// lengths and principal point in pixels, for pictures of imageWidth x imageHeight. The picture is taken to
// fill the view without distortion, its longer side cropped, as CameraBackground shows it; 3-D content then
// lands on the picture where the real object is.
class CameraLens : public Component {
public:
    struct Intrinsics {
        float fx = 0, fy = 0, cx = 0, cy = 0;
        int imageWidth = 0, imageHeight = 0;
    };
    // Normalised device coordinates of a point (x, y, z) of the camera's space: scale * (x / z) + offset.
    struct Projection {
        float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
    };

    const Intrinsics& GetIntrinsics() const { return _intrinsics; }
    // Ignored unless the focal lengths and the picture's size are positive.
    void SetIntrinsics(const Intrinsics& intrinsics);
    bool IsValid() const { return _intrinsics.fx > 0; }
    Projection ProjectionFor(float viewWidth, float viewHeight) const;

private:
    Intrinsics _intrinsics;
};

} // namespace Engine
