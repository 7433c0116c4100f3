/*
 * Runs the frame analysis on a worker thread, with one mutex guarding what it shares with the
 * callers. Submit leaves a frame in a single slot, Work takes it out, analyses it with the lock
 * released and queues the report for TakeReports. Each frame carries the generation at which it
 * was submitted, so that work overtaken by a stop or a change of datasets can be told apart and
 * dropped.
 */
#include "sdk/ar/tracker/ObjectTracker.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace Sdk::Ar {

ObjectTracker::ObjectTracker() : ObjectTracker(Options{}) {}

// The thread starts here and uses the other members at once, so _worker must stay the last one
// declared.
ObjectTracker::ObjectTracker(Options options) : _options(options), _worker([this] { Work(); }) {}

// A frame being analysed is finished before the join returns; one still waiting is dropped, as
// Work checks _quit first.
ObjectTracker::~ObjectTracker() {
    {
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_all();
    _worker.join();
}

bool ObjectTracker::ActivateDataSet(std::shared_ptr<const DataSet> dataSet) {
    std::lock_guard lock(_mutex);
    if (!dataSet || dataSet->Targets().empty() ||
        std::find(_active.begin(), _active.end(), dataSet) != _active.end())
        return false;
    _active.push_back(std::move(dataSet));
    _indexStale = true;
    ++_generation;
    return true;
}

// The dataset is matched by address, so an equal copy is not found.
bool ObjectTracker::DeactivateDataSet(const DataSet& dataSet) {
    std::lock_guard lock(_mutex);
    const auto it =
        std::find_if(_active.begin(), _active.end(), [&](const auto& d) { return d.get() == &dataSet; });
    if (it == _active.end()) return false;
    _active.erase(it);
    _indexStale = true;
    ++_generation;
    return true;
}

std::vector<std::shared_ptr<const DataSet>> ObjectTracker::ActiveDataSets() const {
    std::lock_guard lock(_mutex);
    return _active;
}

bool ObjectTracker::Start() {
    std::lock_guard lock(_mutex);
    _started = true;
    return true;
}

// Drops the waiting frame and, through the new generation, the report of one in progress; reports
// already queued can still be taken.
void ObjectTracker::Stop() {
    std::lock_guard lock(_mutex);
    _started = false;
    _waiting.reset();
    ++_generation;
}

bool ObjectTracker::IsStarted() const {
    std::lock_guard lock(_mutex);
    return _started;
}

void ObjectTracker::Submit(CameraFrame frame) {
    {
        std::lock_guard lock(_mutex);
        if (!_started) return;
        _waiting = std::move(frame);
        _waitingGeneration = _generation;
    }
    _wake.notify_one();
}

std::vector<FrameReport> ObjectTracker::TakeReports() {
    std::lock_guard lock(_mutex);
    std::vector<FrameReport> out(std::make_move_iterator(_reports.begin()),
                                 std::make_move_iterator(_reports.end()));
    _reports.clear();
    return out;
}

// Both tests are needed: a frame being analysed has left the slot but has no report yet.
void ObjectTracker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_busy && !_waiting; });
}

void ObjectTracker::Work() {
    std::unique_ptr<FrameAnalyzer> analyzer;
    std::uint64_t analyzerGeneration = 0;
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || _waiting.has_value(); });
        if (_quit) return;
        CameraFrame frame = std::move(*_waiting);
        const std::uint64_t generation = _waitingGeneration;
        _waiting.reset();
        _busy = true;
        // A change of datasets or a stop since the last frame starts the analysis afresh.
        if (!analyzer || analyzerGeneration != generation) {
            // A stop alone leaves the index fresh, so the new analyzer reuses it. The index is
            // built under the lock because it reads _active, and calls from other threads wait
            // meanwhile.
            if (_indexStale) {
                _index = std::make_shared<TargetIndex>(_active);
                _indexStale = false;
            }
            std::shared_ptr<const TargetIndex> index = _index;
            lock.unlock();
            analyzer = std::make_unique<FrameAnalyzer>(std::move(index), _options);
            lock.lock();
            analyzerGeneration = generation;
        }
        lock.unlock();
        FrameReport report;
        try {
            report = analyzer->Analyze(frame);
        } catch (const std::exception& e) {
            // A frame OpenCV cannot handle is a frame with nothing in it; the main thread logs why.
            analyzer->Reset();
            report.problem = fmt::format("a frame could not be analysed: {}", e.what());
            report.frame = frame.index;
            report.time = frame.time;
        }
        lock.lock();
        // Reports of frames from before a stop or a change of datasets are not wanted any more.
        if (generation == _generation) _reports.push_back(std::move(report));
        _busy = false;
        _idle.notify_all();
    }
}

} // namespace Sdk::Ar
