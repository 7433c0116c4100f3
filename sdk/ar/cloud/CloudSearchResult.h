#pragma once
#include "sdk/ar/camera/CameraFrame.h"

#include <array>
#include <opencv2/core/types.hpp>
#include <optional>
#include <string>

namespace Sdk::Ar::Cloud {

// A label the recognition service found: the target's name and its metadata text (empty for a target named
// after its wine), the frame that was sent and, when the service placed the label, its corners in that
// frame's pixels (top-left, top-right, bottom-right, bottom-left).
struct CloudSearchResult {
    std::string targetName;
    std::string metadata;
    CameraFrame frame;
    std::optional<std::array<cv::Point2f, 4>> corners;
};

} // namespace Sdk::Ar::Cloud
