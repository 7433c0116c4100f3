#pragma once
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Sdk::Ar {

// The object tracker: the active datasets' image targets and the coded markers, looked for in the frames
// it is given, on a worker thread of its own. Frames are handed over with Submit and their reports taken
// back, in frame order, with TakeReports (the main thread does both, once a frame); a frame handed over
// while the worker is still busy replaces the one waiting, so a slow machine skips frames instead of
// falling behind. Datasets may be activated and deactivated at any time, and are used from the next frame.
class ObjectTracker {
public:
    using Options = FrameAnalyzer::Options;

    ObjectTracker();
    explicit ObjectTracker(Options options);
    ~ObjectTracker();
    ObjectTracker(const ObjectTracker&) = delete;
    ObjectTracker& operator=(const ObjectTracker&) = delete;

    // A dataset that is already active, or an empty one, is refused.
    bool ActivateDataSet(std::shared_ptr<const DataSet> dataSet);
    bool DeactivateDataSet(const DataSet& dataSet);
    std::vector<std::shared_ptr<const DataSet>> ActiveDataSets() const;

    // A stopped tracker ignores the frames it is given; stopping forgets what it was following.
    bool Start();
    void Stop();
    bool IsStarted() const;

    void Submit(CameraFrame frame);
    std::vector<FrameReport> TakeReports();
    // Waits until every frame handed over has its report (tests, tools).
    void WaitIdle();

private:
    void Work();
    std::shared_ptr<const TargetIndex> IndexLocked();

    Options _options;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::vector<std::shared_ptr<const DataSet>> _active;
    std::shared_ptr<const TargetIndex> _index; // rebuilt by the worker after a change
    bool _indexStale = true;
    bool _started = false, _quit = false, _busy = false;
    std::uint64_t _generation = 0; // bumped by every stop and change of datasets
    std::optional<CameraFrame> _waiting;
    std::uint64_t _waitingGeneration = 0;
    std::deque<FrameReport> _reports;
    std::thread _worker;
};

} // namespace Sdk::Ar
