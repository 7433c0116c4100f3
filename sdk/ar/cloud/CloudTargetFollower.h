#pragma once
#include "sdk/ar/camera/CameraFrame.h"
#include "sdk/ar/tracker/TrackingStates.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Sdk::Ar::Cloud {

// Follows, frame after frame, the label the recognition service placed in the frame it was sent, so that the
// session hears when that label leaves the view. On a worker thread of its own: the label's region of that
// frame, straightened, becomes a one-target index for the tracker's frame analysis (optical flow from frame
// to frame, the label looked for again while flow has lost it), and each later frame handed over is looked
// at; a frame handed over while the worker is busy replaces the one waiting. On the main thread, Update
// turns the reports into a loss with the image targets' hysteresis: LostAfter frames in a row without the
// label, or at once when it cannot be followed at all (too little texture, not found again in its own
// frame).
class CloudTargetFollower {
public:
    static constexpr int LostAfter = TrackingStates::LostAfter;

    struct Report {
        std::uint64_t frame = 0;
        double time = 0;
        bool seen = false; // the label followed and its centre in the frame
        std::array<cv::Point2f, 4> corners{};
        std::string problem; // why the label cannot be followed, when it cannot
    };

    CloudTargetFollower();
    ~CloudTargetFollower();
    CloudTargetFollower(const CloudTargetFollower&) = delete;
    CloudTargetFollower& operator=(const CloudTargetFollower&) = delete;

    // Starts following `name`, whose corners (top-left, top-right, bottom-right, bottom-left) are `corners`
    // in `found`; whatever was followed before is forgotten.
    void Follow(std::string name, CameraFrame found, const std::array<cv::Point2f, 4>& corners);
    // Stops following; reports still on their way are dropped.
    void Forget();
    bool IsFollowing() const { return _following; }
    const std::string& Name() const { return _name; }

    // A frame after the one the label was found in (older ones are ignored).
    void Submit(CameraFrame frame);
    // On the main thread, once a frame: the report of the frame in which the label is lost, when it is lost
    // now. Following stops then.
    std::optional<Report> Update();
    // Waits until every frame handed over has its report (tests).
    void WaitIdle();

private:
    struct Start {
        std::string name;
        CameraFrame found;
        std::array<cv::Point2f, 4> corners;
    };
    void Work();

    // Main thread.
    bool _following = false;
    std::string _name;
    int _missedInARow = 0;

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::optional<Start> _start;
    std::optional<CameraFrame> _waiting;
    std::uint64_t _generation = 0, _waitingGeneration = 0; // bumped by every Follow and Forget
    std::deque<Report> _reports;
    bool _busy = false, _quit = false;
    std::thread _worker;
};

} // namespace Sdk::Ar::Cloud
