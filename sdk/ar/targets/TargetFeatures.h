#pragma once
#include <cstddef>
#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>
#include <vector>

namespace Sdk::Ar {

// What a target is recognised by: keypoints placed on its reference picture (width x height pixels),
// gathered from that picture seen at several scales and slants, each with its 32-byte binary descriptor
// (one row of `descriptors` per keypoint); and the reference picture itself, small and grey, which a
// sighting must resemble once the frame is warped onto it.
struct TargetFeatures {
    int width = 0, height = 0;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors; // CV_8U, keypoints.size() x DescriptorBytes
    cv::Mat look;        // CV_8U, LookSide pixels on its longer side, the reference picture's shape

    static constexpr int DescriptorBytes = 32;
    static constexpr int LookSide = 200;
    std::size_t Count() const { return keypoints.size(); }
    std::size_t MemoryBytes() const {
        return keypoints.capacity() * sizeof(cv::KeyPoint) + descriptors.total() * descriptors.elemSize() +
               look.total();
    }
};

} // namespace Sdk::Ar
