#pragma once
#include "sdk/ar/markers/MarkerSighting.h"

#include <opencv2/aruco.hpp>
#include <vector>

namespace Sdk::Ar {

// Coded markers: squares of 5 x 5 cells from OpenCV's ArUco dictionary of 100 (DICT_5X5_100), so that
// instance numbers run from 0 to 99. One detector per thread.
class MarkerDetector {
public:
    static constexpr int InstanceCount = 100;

    MarkerDetector();
    std::vector<MarkerSighting> Detect(const cv::Mat& gray) const;
    // The printable picture of a marker, `side` pixels square with a white margin of a cell around it.
    static cv::Mat Draw(int instance, int side);

private:
    cv::Ptr<cv::aruco::Dictionary> _dictionary;
    cv::Ptr<cv::aruco::DetectorParameters> _parameters;
};

} // namespace Sdk::Ar
