/*
 * Turns each camera frame into a report of the targets and markers in it, with poses taken from
 * their corners. Analyze follows the sightings kept from the previous frame, adds newly detected
 * ones when a search is due, then looks for markers, which are not followed. The previous grey
 * image and the sightings carry over between calls, so frames must come in order.
 */
#include "sdk/ar/tracker/FrameAnalyzer.h"

#include <chrono>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

bool Inside(const std::array<cv::Point2f, 4>& quad, cv::Point2f p) {
    std::vector<cv::Point2f> contour(quad.begin(), quad.end());
    return cv::pointPolygonTest(contour, p, false) >= 0;
}

cv::Point2f Centre(const std::array<cv::Point2f, 4>& quad) {
    return (quad[0] + quad[1] + quad[2] + quad[3]) * 0.25f;
}

} // namespace

// The detector takes the member because the parameter has been moved from by then; this relies on
// _index being declared before _detector.
FrameAnalyzer::FrameAnalyzer(std::shared_ptr<const TargetIndex> index, Options options)
    : _index(std::move(index)), _options(options), _detector(_index) {}

void FrameAnalyzer::Reset() {
    _previous.release();
    _followed.clear();
    _sinceDetection = 0;
}

FrameReport FrameAnalyzer::Analyze(const CameraFrame& frame) {
    const auto start = std::chrono::steady_clock::now();
    FrameReport report;
    report.frame = frame.index;
    report.time = frame.time;
    if (frame.rgb.empty() || frame.rgb.type() != CV_8UC3) {
        Reset();
        return report;
    }
    cv::Mat gray;
    cv::cvtColor(frame.rgb, gray, cv::COLOR_RGB2GRAY);
    // The corners kept are in the old frame's pixels, so a new size drops them, and the empty list
    // lets the search below run without waiting.
    if (_previous.size() != gray.size()) _followed.clear();

    std::vector<bool> followedNow(_index->TargetCount(), false);
    for (std::size_t i = 0; i < _followed.size();) {
        const ImageTarget& target = _index->Target(_followed[i].target);
        if (_follower.Follow(_previous, gray, _followed[i],
                             {target.features.width, target.features.height})) {
            followedNow[_followed[i].target] = true;
            ++i;
        } else {
            _followed.erase(_followed.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Sightings before this index were followed, those from it on are found in this frame; this
    // holds because new ones are appended at the end.
    const std::size_t followedCount = _followed.size();
    // The count rises only while some but not all targets are followed. With detectEvery at 6, a
    // search sets it to 0, five frames bring it to 5 and the sixth searches again.
    if (_followed.size() < _index->TargetCount() &&
        (_followed.empty() || ++_sinceDetection >= _options.detectEvery)) {
        _sinceDetection = 0;
        for (TargetSighting& s : _detector.Detect(gray, followedNow)) {
            // A target found where a followed one is would be the same picture taken for another.
            const bool onFollowed =
                std::any_of(_followed.begin(), _followed.begin() + static_cast<std::ptrdiff_t>(followedCount),
                            [&](const TargetSighting& f) { return Inside(f.corners, Centre(s.corners)); });
            if (onFollowed) continue;
            _follower.Seed(gray, s);
            _followed.push_back(std::move(s));
        }
    }
    for (std::size_t i = 0; i < _followed.size(); ++i) {
        const TargetSighting& s = _followed[i];
        const ImageTarget& target = _index->Target(s.target);
        Observation o;
        o.name = target.name;
        o.corners = s.corners;
        o.followed = i < followedCount;
        o.pose = TargetPose::FromCorners(s.corners, target.width, target.Height(), frame.intrinsics);
        report.seen.push_back(std::move(o));
    }
    if (_options.markers)
        for (const MarkerSighting& m : _markers.Detect(gray)) {
            Observation o;
            o.kind = Observation::Kind::CodedMarker;
            o.instance = m.instance;
            o.name = Observation::MarkerName(m.instance);
            o.corners = m.corners;
            o.pose = TargetPose::FromCorners(m.corners, _options.markerSize, _options.markerSize,
                                             frame.intrinsics);
            report.seen.push_back(std::move(o));
        }
    // Shares the pixels without a copy, which works because each call converts into a new local
    // image.
    _previous = gray;
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return report;
}

} // namespace Sdk::Ar
