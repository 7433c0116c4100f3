#pragma once
#include "sdk/ar/camera/CameraFrame.h"
#include "sdk/ar/markers/MarkerDetector.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "sdk/ar/targets/TargetFollower.h"
#include "sdk/ar/tracker/Observation.h"

#include <memory>

namespace Sdk::Ar {

// The vision work of the object tracker on one thread, frame after frame: targets followed from the
// previous frame, the others looked for on the first frame and then every few frames (every frame while
// nothing is followed), coded markers on every frame, and a pose for each.
class FrameAnalyzer {
public:
    struct Options {
        bool markers = true;
        double markerSize = 0.05; // metres a side
        int detectEvery = 6;
    };
    FrameAnalyzer(std::shared_ptr<const TargetIndex> index, Options options);

    FrameReport Analyze(const CameraFrame& frame);
    // Forgets what it was following (the next frame starts afresh).
    void Reset();
    const TargetIndex& Index() const { return *_index; }

private:
    std::shared_ptr<const TargetIndex> _index;
    Options _options;
    TargetDetector _detector;
    TargetFollower _follower;
    MarkerDetector _markers;
    cv::Mat _previous;
    std::vector<TargetSighting> _followed;
    int _sinceDetection = 0;
};

} // namespace Sdk::Ar
