#pragma once
#include "sdk/ar/camera/CameraIntrinsics.h"
#include "sdk/ar/camera/VirtualPicture.h"
#include "sdk/ar/camera/VirtualShot.h"

#include <array>
#include <cstdint>
#include <opencv2/core/types.hpp>

namespace Sdk::Ar {

// Draws what a pinhole camera of a given lens sees of a picture placed by a shot, then spoils the frame as
// a real camera would (blur, light, noise, JPEG). The same shot and seed always give the same frame.
class VirtualRenderer {
public:
    static cv::Mat Render(const VirtualPicture& picture, const VirtualShot& shot,
                          const CameraIntrinsics& lens, const VirtualSurroundings& surroundings,
                          std::uint64_t seed);
    // Where the picture's corners (top-left, top-right, bottom-right, bottom-left) fall in the frame.
    static std::array<cv::Point2d, 4> Corners(const VirtualPicture& picture, const VirtualShot& shot,
                                              const CameraIntrinsics& lens);
    // The picture's placement: camera = rotation * picture + translation (x right, y down, z ahead; the
    // picture's own x right, y down, origin at its centre).
    static cv::Matx33d Rotation(const VirtualShot& shot);
    static cv::Vec3d Translation(const VirtualShot& shot) {
        return {shot.offsetX, shot.offsetY, shot.distance};
    }
};

} // namespace Sdk::Ar
