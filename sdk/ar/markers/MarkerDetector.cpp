/*
 * Finds coded markers in a grey picture through OpenCV's ArUco module and draws printable ones
 * from the same dictionary, so that what Draw makes is what Detect can recognise.
 */
#include "sdk/ar/markers/MarkerDetector.h"

#include <algorithm>
#include <exception>

namespace Sdk::Ar {

namespace {
cv::Ptr<cv::aruco::Dictionary> Dictionary() {
    return cv::aruco::getPredefinedDictionary(cv::aruco::DICT_5X5_100);
}
} // namespace

MarkerDetector::MarkerDetector()
    : _dictionary(Dictionary()), _parameters(cv::aruco::DetectorParameters::create()) {
    _parameters->cornerRefinementMethod = cv::aruco::CORNER_REFINE_SUBPIX;
}

std::vector<MarkerSighting> MarkerDetector::Detect(const cv::Mat& gray) const {
    std::vector<MarkerSighting> found;
    // Pictures too small to search, and those OpenCV throws on, give an empty list instead of an
    // error.
    if (gray.empty() || gray.cols < 16 || gray.rows < 16) return found;
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    try {
        cv::aruco::detectMarkers(gray, _dictionary, corners, ids, _parameters);
    } catch (const std::exception&) {
        return found;
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // `ids` and `corners` run in parallel; an entry is kept if its four corners fit the fixed
        // array and its number is in range.
        if (corners[i].size() != 4 || ids[i] < 0 || ids[i] >= InstanceCount) continue;
        MarkerSighting s;
        s.instance = ids[i];
        std::copy(corners[i].begin(), corners[i].end(), s.corners.begin());
        found.push_back(s);
    }
    return found;
}

cv::Mat MarkerDetector::Draw(int instance, int side) {
    const int cells = 5 + 2 + 2; // the code, its black border, a white margin
    // For a side of 100 a cell is 100 / 9 = 11 pixels, the marker 7 x 11 = 77, and its offset (100
    // - 77) / 2 = 11. The pixels lost in rounding widen the white margin.
    const int cell = std::max(1, side / cells);
    cv::Mat marker;
    cv::aruco::drawMarker(Dictionary(), std::clamp(instance, 0, InstanceCount - 1), cell * 7, marker, 1);
    cv::Mat out(side, side, CV_8U, cv::Scalar(255));
    const int at = (side - marker.cols) / 2;
    marker.copyTo(out(cv::Rect(at, at, marker.cols, marker.rows)));
    return out;
}

} // namespace Sdk::Ar
