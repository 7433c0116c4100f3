/*
 * Watches one recognised label from a worker thread and reports its loss once. Follow and Forget
 * raise a generation number under the mutex, Submit stamps the waiting frame with the current one,
 * and Work analyses without the lock, publishing a report if its generation is still current.
 * Update drains those reports and turns a run of misses, or a problem, into a loss that also stops
 * the following. The fields for following, name and misses are used without the lock, so Follow,
 * Forget, Submit and Update belong on one thread.
 */
#include "sdk/ar/cloud/CloudTargetFollower.h"

#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/TargetTrainer.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <fmt/format.h>
#include <memory>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar::Cloud {

namespace {

// The straightened label is made at most this many pixels on its longer side; the trainer brings it to its
// own reference size anyway.
constexpr int MaxLabelSide = 1280;

double Length(cv::Point2f a, cv::Point2f b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The label's region of `frame` seen straight on, at about the size it has in the frame.
cv::Mat Straightened(const cv::Mat& frame, const std::array<cv::Point2f, 4>& c) {
    // The longer of two opposite edges sets each side, so the nearer edge of a tilted label keeps
    // its detail: a top edge of 300 pixels and a bottom edge of 340 give a width of 340. The lower
    // bound of 1 keeps collapsed corners from asking for an empty picture.
    const int width = static_cast<int>(
        std::clamp(std::max(Length(c[0], c[1]), Length(c[3], c[2])), 1.0, double(MaxLabelSide)));
    const int height = static_cast<int>(
        std::clamp(std::max(Length(c[0], c[3]), Length(c[1], c[2])), 1.0, double(MaxLabelSide)));
    const std::vector<cv::Point2f> from(c.begin(), c.end());
    const std::vector<cv::Point2f> to{
        {0, 0}, {float(width), 0}, {float(width), float(height)}, {0, float(height)}};
    cv::Mat out;
    // Corners may lie outside the frame; repeating the border pixels there avoids a hard black
    // edge that could be trained as part of the label.
    cv::warpPerspective(frame, out, cv::getPerspectiveTransform(from, to), {width, height}, cv::INTER_LINEAR,
                        cv::BORDER_REPLICATE);
    return out;
}

// The worker's label: a one-target index of the straightened label and the analysis that follows it.
struct Label {
    std::unique_ptr<FrameAnalyzer> analyzer;
    std::uint64_t foundFrame = 0;

    // The label's target made from its frame, or why it cannot be.
    static std::string Make(const std::string& name, const CameraFrame& found,
                            const std::array<cv::Point2f, 4>& corners, Label& out) {
        // An empty string means success. On a training failure `out` is left as it was, without an
        // analyzer, which is why Work must check the text before it calls Look.
        auto features = TargetTrainer::Train(Straightened(found.rgb, corners));
        if (!features) return "the label cannot be followed: " + features.ErrorText();
        // The printed size is unknown; one metre across gives poses nobody reads.
        ImageTarget target{name, 1.0, TargetKind::Label, std::move(*features)};
        auto dataSet = std::make_shared<const DataSet>(std::vector<ImageTarget>{std::move(target)});
        auto index =
            std::make_shared<const TargetIndex>(std::vector<std::shared_ptr<const DataSet>>{dataSet});
        FrameAnalyzer::Options options;
        options.markers = false;
        out.analyzer = std::make_unique<FrameAnalyzer>(std::move(index), options);
        out.foundFrame = found.index;
        return {};
    }

    // Needs the analyzer that a successful Make put in place. A frame without a sighting returns
    // with `seen` still false, which Update counts as a miss.
    CloudTargetFollower::Report Look(const CameraFrame& frame) {
        CloudTargetFollower::Report report;
        report.frame = frame.index;
        report.time = frame.time;
        const FrameReport seen = analyzer->Analyze(frame);
        if (seen.seen.empty()) return report;
        report.corners = seen.seen.front().corners;
        // The mean of the corners decides, so a label partly outside the frame still counts as
        // seen. In a frame 640 pixels wide a centre at x = 639.5 is inside and one at 640 is not.
        const cv::Point2f centre =
            (report.corners[0] + report.corners[1] + report.corners[2] + report.corners[3]) * 0.25f;
        report.seen = centre.x >= 0 && centre.y >= 0 && centre.x < float(frame.Width()) &&
                      centre.y < float(frame.Height());
        return report;
    }
};

} // namespace

// The thread starts while the object is being constructed. This works because `_worker` is the
// last member declared: the mutex, conditions and state that Work uses exist before it.
CloudTargetFollower::CloudTargetFollower() : _worker([this] { Work(); }) {}

// Setting `_quit` under the lock keeps the worker from missing it between testing its condition
// and going to sleep. The join waits for an analysis in progress; work still queued is dropped.
CloudTargetFollower::~CloudTargetFollower() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    _worker.join();
}

void CloudTargetFollower::Follow(std::string name, CameraFrame found,
                                 const std::array<cv::Point2f, 4>& corners) {
    _following = true;
    // Copied here because the parameter is moved into the start request below.
    _name = name;
    _missedInARow = 0;
    {
        std::lock_guard lock(_mutex);
        // Makes any report the worker is still computing for the previous label out of date.
        ++_generation;
        _waiting.reset();
        _reports.clear();
        _start = Start{std::move(name), std::move(found), corners};
    }
    _wake.notify_one();
}

void CloudTargetFollower::Forget() {
    _following = false;
    // The mutex is not recursive, so a caller must not hold it; Update releases it before calling
    // here.
    std::lock_guard lock(_mutex);
    ++_generation;
    _start.reset();
    _waiting.reset();
    _reports.clear();
}

void CloudTargetFollower::Submit(CameraFrame frame) {
    if (!_following) return;
    {
        std::lock_guard lock(_mutex);
        _waiting = std::move(frame);
        // The stamp lets the worker tell a frame meant for this label from one of an earlier
        // following.
        _waitingGeneration = _generation;
    }
    _wake.notify_one();
}

std::optional<CloudTargetFollower::Report> CloudTargetFollower::Update() {
    std::deque<Report> reports;
    {
        std::lock_guard lock(_mutex);
        // Swapping keeps the lock short: the reports are judged after the worker can push again.
        reports.swap(_reports);
    }
    for (Report& report : reports) {
        if (!_following) break;
        if (report.seen) {
            _missedInARow = 0;
            continue;
        }
        // A problem skips the count and is a loss at once. Were LostAfter 3, miss, miss, seen,
        // miss, miss, miss would be a loss at the sixth report, because the sighting resets the
        // count.
        if (report.problem.empty() && ++_missedInARow < LostAfter) continue;
        Forget();
        return std::move(report);
    }
    return std::nullopt;
}

void CloudTargetFollower::WaitIdle() {
    std::unique_lock lock(_mutex);
    // `_busy` covers the time when the worker has taken an item out of its slot but has not yet
    // finished with it.
    _idle.wait(lock, [this] { return !_busy && !_start && !_waiting; });
}

void CloudTargetFollower::Work() {
    // Local to the worker, so the analysis can use it without the lock.
    Label label;
    std::uint64_t labelGeneration = 0;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || _start || _waiting; });
        if (_quit) return;
        const bool starting = _start.has_value();
        // A start goes before a waiting frame, which stays in its slot for the next turn. Moving
        // from an optional leaves it engaged, so the slot must be reset explicitly or the wait
        // would return for it again.
        std::optional<Start> start = std::move(_start);
        std::optional<CameraFrame> frame;
        std::uint64_t generation = _generation;
        _start.reset();
        if (!starting) {
            frame = std::move(_waiting);
            generation = _waitingGeneration;
            _waiting.reset();
        }
        // Skips frames of another following, frames after a label that could not be made, and
        // frames not newer than the one it was found in: with `foundFrame` 120, frame 118 is
        // dropped. WaitIdle must still be woken, since the slot is now empty.
        if (!starting &&
            (generation != labelGeneration || !label.analyzer || frame->index <= label.foundFrame)) {
            _idle.notify_all();
            continue;
        }
        _busy = true;
        // The slow analysis runs unlocked, so Submit and Update do not wait for it.
        lock.unlock();
        const CameraFrame& looked = starting ? start->found : *frame;
        Report report;
        report.frame = looked.index;
        report.time = looked.time;
        try {
            if (starting) {
                label = {};
                report.problem = Label::Make(start->name, start->found, start->corners, label);
                if (report.problem.empty()) {
                    // From the frame that was sent: the label must be found in it first.
                    report = label.Look(looked);
                    if (!report.seen)
                        report.problem = "the label is not found in the frame it was recognised in";
                }
            } else {
                report = label.Look(looked);
            }
        } catch (const std::exception& e) {
            // An exception leaving the thread function would end the process, so it becomes a
            // problem for Update to report.
            report.problem = fmt::format("the label could not be followed: {}", e.what());
        }
        // Without an analyzer, later frames are skipped until the next start.
        if (!report.problem.empty()) label = {};
        lock.lock();
        if (starting) labelGeneration = generation;
        // Follow or Forget may have run during the analysis; its result then belongs to a label no
        // longer wanted.
        if (generation == _generation) _reports.push_back(std::move(report));
        _busy = false;
        _idle.notify_all();
    }
}

} // namespace Sdk::Ar::Cloud
