#pragma once
#include "sdk/ar/targets/TargetPose.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Sdk::Ar {

// What the tracker reports of one trackable in one frame: an image target (by name) or a coded marker (by
// instance number), where its corners are and, with the camera's lens, its pose.
struct Observation {
    enum class Kind { ImageTarget, CodedMarker };
    Kind kind = Kind::ImageTarget;
    std::string name;  // the target's name; "marker:" + instance for a marker
    int instance = -1; // the marker's instance number
    std::array<cv::Point2f, 4> corners;
    std::optional<TargetPose> pose;
    bool followed = false; // followed from the previous frame rather than found afresh

    static std::string MarkerName(int instance) { return "marker:" + std::to_string(instance); }
};

// Everything seen in one frame, with the frame's time and number on its camera's clock.
struct FrameReport {
    std::uint64_t frame = 0;
    double time = 0;
    std::vector<Observation> seen;
    double seconds = 0;  // the time the analysis took
    std::string problem; // why the frame could not be analysed, when it could not
};

} // namespace Sdk::Ar
