#pragma once
#include <opencv2/core/mat.hpp>
#include <vector>

namespace Sdk::Ar {

// What the virtual camera looks at: a picture (RGB) of a given physical width, flat like a catalogue page or
// wrapped round a cylinder of `curvature` metres radius like a bottle's label.
struct VirtualPicture {
    cv::Mat rgb;
    double width = 0.21;
    double curvature = 0;
};

// What lies behind the picture: a photograph filling the frame (plain grey when empty) and photographs
// scattered over it as clutter.
struct VirtualSurroundings {
    cv::Mat background;
    std::vector<cv::Mat> clutter;
};

} // namespace Sdk::Ar
