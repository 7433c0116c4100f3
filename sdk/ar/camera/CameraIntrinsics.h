#pragma once
#include <opencv2/core/matx.hpp>

namespace Sdk::Ar {

// A pinhole camera's lens in pixels: focal lengths and principal point for frames of width x height.
struct CameraIntrinsics {
    double fx = 0, fy = 0, cx = 0, cy = 0;
    int width = 0, height = 0;

    // Square pixels, principal point in the middle, `verticalDegrees` of view from top to bottom.
    static CameraIntrinsics FromFieldOfView(int width, int height, double verticalDegrees);
    // The same lens for frames resized to width x height (a camera that changed its resolution).
    CameraIntrinsics ScaledTo(int newWidth, int newHeight) const;
    bool IsValid() const { return fx > 0 && fy > 0 && width > 0 && height > 0; }
    cv::Matx33d Matrix() const { return {fx, 0, cx, 0, fy, cy, 0, 0, 1}; }
    double VerticalFieldOfView() const;
};

} // namespace Sdk::Ar
