#pragma once
#include "sdk/ar/targets/TargetSighting.h"

#include <opencv2/core/mat.hpp>

namespace Sdk::Ar {

// Follows a target from one frame to the next by optical flow: its points are looked for in the new frame
// (pyramidal Lucas-Kanade), the homography is fitted again on those that still agree, and fresh corners
// inside the target are added when too few points are left. Much cheaper than detecting it again.
class TargetFollower {
public:
    struct Options {
        int keepPoints = 80;     // points followed at most
        int minPoints = 12;      // fewer agreeing ones and the target is lost to the follower
        double minKept = 0.5;    // and at least this part of the points it had
        double reprojection = 3; // pixels
    };
    TargetFollower() = default;
    explicit TargetFollower(Options options) : _options(options) {}

    // Updates `sighting` (seen in `previous`) to `current`; false when it could not be followed.
    bool Follow(const cv::Mat& previous, const cv::Mat& current, TargetSighting& sighting,
                cv::Size reference) const;
    // Gives a new sighting its followed points: the detector's pairs, topped up with strong corners.
    void Seed(const cv::Mat& frame, TargetSighting& sighting) const;

private:
    void TopUp(const cv::Mat& frame, TargetSighting& sighting) const;

    Options _options;
};

} // namespace Sdk::Ar
