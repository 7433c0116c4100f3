#pragma once
#include <array>
#include <cstddef>
#include <opencv2/core/matx.hpp>
#include <opencv2/core/types.hpp>
#include <vector>

namespace Sdk::Ar {

// A target seen in one frame: the homography from its reference picture to the frame, where its corners
// fall (top-left, top-right, bottom-right, bottom-left, in frame pixels) and the point pairs that agree
// with it.
struct TargetSighting {
    std::size_t target = 0;
    cv::Matx33d homography;
    std::array<cv::Point2f, 4> corners;
    std::vector<cv::Point2f> referencePoints, framePoints;
    // The cells of the target's picture that the frame resembles better than any other target's (see
    // TargetLook).
    int alikeCells = 0;

    int Support() const { return static_cast<int>(framePoints.size()); }
};

} // namespace Sdk::Ar
