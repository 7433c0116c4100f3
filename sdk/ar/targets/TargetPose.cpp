/*
 * Recovers a target's pose from its four corners: a planar PnP solve in OpenCV's axes, a change of
 * axes on both the camera's and the target's side, then a quaternion.
 */
#include "sdk/ar/targets/TargetPose.h"

#include <cmath>
#include <exception>
#include <opencv2/calib3d.hpp>

namespace Sdk::Ar {

namespace {

// Expects a proper rotation. The branch picks a component of size at least one half to divide by,
// so s is never near zero. A half turn about x has trace -1 and takes the second branch with s =
// 4, giving x = 1 and the rest 0.
Engine::Quaternion FromMatrix(const cv::Matx33d& m) {
    const double trace = m(0, 0) + m(1, 1) + m(2, 2);
    double x, y, z, w;
    if (trace > 0) {
        const double s = std::sqrt(trace + 1) * 2;
        w = s / 4, x = (m(2, 1) - m(1, 2)) / s, y = (m(0, 2) - m(2, 0)) / s, z = (m(1, 0) - m(0, 1)) / s;
    } else if (m(0, 0) > m(1, 1) && m(0, 0) > m(2, 2)) {
        const double s = std::sqrt(1 + m(0, 0) - m(1, 1) - m(2, 2)) * 2;
        w = (m(2, 1) - m(1, 2)) / s, x = s / 4, y = (m(0, 1) + m(1, 0)) / s, z = (m(0, 2) + m(2, 0)) / s;
    } else if (m(1, 1) > m(2, 2)) {
        const double s = std::sqrt(1 + m(1, 1) - m(0, 0) - m(2, 2)) * 2;
        w = (m(0, 2) - m(2, 0)) / s, x = (m(0, 1) + m(1, 0)) / s, y = s / 4, z = (m(1, 2) + m(2, 1)) / s;
    } else {
        const double s = std::sqrt(1 + m(2, 2) - m(0, 0) - m(1, 1)) * 2;
        w = (m(1, 0) - m(0, 1)) / s, x = (m(0, 2) + m(2, 0)) / s, y = (m(1, 2) + m(2, 1)) / s, z = s / 4;
    }
    const double n = std::sqrt(x * x + y * y + z * z + w * w);
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

} // namespace

std::optional<TargetPose> TargetPose::FromCorners(const std::array<cv::Point2f, 4>& corners, double width,
                                                  double height, const CameraIntrinsics& lens) {
    // The negated comparisons refuse NaN sizes too.
    if (!lens.IsValid() || !(width > 0) || !(height > 0)) return std::nullopt;
    // OpenCV's camera: x right, y down, z ahead; the target's points x right, y down its face.
    const double w = width / 2, h = height / 2;
    // Same order as the corners, and all at z = 0, since IPPE solves for coplanar points.
    const std::vector<cv::Point3d> object{{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}};
    const std::vector<cv::Point2d> image(corners.begin(), corners.end());
    cv::Vec3d rvec, tvec;
    try {
        if (!cv::solvePnP(object, image, cv::Mat(lens.Matrix()), cv::noArray(), rvec, tvec, false,
                          cv::SOLVEPNP_IPPE))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Refuses a target behind the camera, and a NaN depth.
    if (!(tvec[2] > 0)) return std::nullopt;
    cv::Matx33d r;
    cv::Rodrigues(rvec, r);
    // Engine camera = flip(y) * OpenCV camera; OpenCV target point = (x, -z, -y) of the target's own frame.
    const cv::Matx33d flip(1, 0, 0, 0, -1, 0, 0, 0, 1);
    // Both flip and own mirror (determinant -1), so together they leave a proper rotation, as
    // FromMatrix needs.
    const cv::Matx33d own(1, 0, 0, 0, 0, -1, 0, -1, 0);
    TargetPose pose;
    pose.rotation = FromMatrix(flip * r * own);
    // The object points are centred on the origin, so tvec is the target's centre and only its y
    // changes sign.
    pose.position = {static_cast<float>(tvec[0]), static_cast<float>(-tvec[1]), static_cast<float>(tvec[2])};
    return pose;
}

} // namespace Sdk::Ar
