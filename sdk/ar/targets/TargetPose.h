#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "sdk/ar/camera/CameraIntrinsics.h"

#include <array>
#include <opencv2/core/types.hpp>
#include <optional>

namespace Sdk::Ar {

// Where a target is, seen from the camera, in the engine's camera space (x right, y up, z ahead, metres).
// The target's own frame has its centre at the origin, x along its width to the right, y out of its face
// towards the viewer and z along its height towards its top, as a page lying on a table with the viewer
// at its foot: content placed on the target's object stands on the page.
struct TargetPose {
    Engine::Vector3 position;
    Engine::Quaternion rotation;

    // A point of the target (its own frame) in the camera's space.
    Engine::Vector3 ToCamera(Engine::Vector3 local) const { return rotation.Rotate(local) + position; }

    // From the four corners in frame pixels (top-left, top-right, bottom-right, bottom-left) of a target of
    // width x height metres; nothing when the corners give no pose.
    static std::optional<TargetPose> FromCorners(const std::array<cv::Point2f, 4>& corners, double width,
                                                 double height, const CameraIntrinsics& lens);
};

} // namespace Sdk::Ar
