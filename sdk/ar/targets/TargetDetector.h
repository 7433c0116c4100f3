#pragma once
#include "sdk/ar/targets/HammingMatcher.h"
#include "sdk/ar/targets/TargetIndex.h"
#include "sdk/ar/targets/TargetSighting.h"

#include <memory>

namespace Sdk::Ar {

// Finds the targets of an index in a grey frame: features of the frame matched against every target's, then,
// per target with enough distinctive matches (fewer where it is seen steeply), a robust homography, refined
// on the pairs it places, that must be backed by enough agreeing pairs spread over enough of the target, must
// keep the target a plausible, unmirrored quadrilateral, and must warp the frame onto the target's picture so
// that it looks like that picture more than like any other target's, in its own content as well as in the
// layout it may share with pages not loaded. Where two found targets cover the same part of the frame, only
// the better backed one is kept. One detector per thread.
class TargetDetector {
public:
    struct Options {
        int frameFeatures = 550;
        // Distinctive matches that must agree on a first homography, and fewer where that homography
        // shows the target steeply from the side.
        int minMatches = 8;
        int minObliqueMatches = 6;
        // Pairs placed by that homography that must agree with the refined one, and the part of the
        // reference picture they must span.
        int minSupport = 30;
        double minSpread = 0.08;
        // Lowe's ratio between the best match and the best one on another target.
        float ratio = 0.9f;
        // The targets with the most matches that are tried.
        int candidates = 6;
        double reprojection = 6;
        // The largest Hamming distance of a pair placed by a homography (of 256 bits).
        int guidedDistance = 80;
        // The frame warped onto the target's picture must look like it, in this many of its cells and this
        // part of those compared, better than like any other target (see TargetLook).
        int minLookCells = 10;
        double minLook = 0.1;
        // And its own content, where it differs from the layout other targets share, must look like the
        // frame at least this part as often as its layout does (TargetLook::Resemblance::OwnContentPart).
        double minOwnContent = 0.7;
    };

    explicit TargetDetector(std::shared_ptr<const TargetIndex> index);
    TargetDetector(std::shared_ptr<const TargetIndex> index, Options options);

    // Targets whose flag in `skip` is set are not looked for (the ones being tracked already).
    std::vector<TargetSighting> Detect(const cv::Mat& gray, const std::vector<bool>& skip = {});
    // Frames larger than this on their longer side are looked at scaled down to it.
    static constexpr int MaxDetectionSide = 960;
    const TargetIndex& Index() const { return *_index; }

    // A sighting's corners from its homography, and whether that shape is one a printed rectangle can take
    // in a frame of `frame` size.
    static std::array<cv::Point2f, 4> Corners(const cv::Matx33d& homography, cv::Size reference);
    static bool IsPlausible(const std::array<cv::Point2f, 4>& corners, cv::Size frame);

private:
    std::vector<TargetSighting> DetectAtSize(const cv::Mat& gray, const std::vector<bool>& skip);

    std::shared_ptr<const TargetIndex> _index;
    Options _options;
    cv::Ptr<cv::ORB> _orb;
    HammingMatcher _matcher;
    std::vector<HammingMatcher::Nearest> _nearest;
};

} // namespace Sdk::Ar
