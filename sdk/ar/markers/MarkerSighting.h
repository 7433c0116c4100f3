#pragma once
#include <array>
#include <opencv2/core/types.hpp>

namespace Sdk::Ar {

// A coded marker seen in a frame: the instance number it carries and its corners in frame pixels
// (top-left, top-right, bottom-right, bottom-left of the marker as printed).
struct MarkerSighting {
    int instance = 0;
    std::array<cv::Point2f, 4> corners;
};

} // namespace Sdk::Ar
