#pragma once
#include "engine/core/Routine.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace Engine {

class Component;

// Runs the frame routines of a runtime. Waiting lists keep their capacity, so resuming a routine from
// a wait allocates nothing once the lists have grown to their working size.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    // Starts a routine; unless `begin` is false it runs at once up to its first wait, otherwise it waits
    // for Begin.
    RoutineId Start(Component* owner, Routine routine, bool begin = true);
    void Begin(RoutineId id);
    // The owner is being freed while the routine still runs: it ends at its next wait, owned by no one.
    void ForgetOwner(RoutineId id);
    // A routine of this chain let an exception out: it is logged and the whole chain ends, the routines
    // awaiting the failed one included.
    void Fail(RoutineId id, std::exception_ptr error);
    // Stops a routine; one that is running now stops at its next wait.
    void Stop(RoutineId id);
    bool IsRunning(RoutineId id) const;
    std::size_t RunningCount() const { return _running; }

    // Resumes a suspended routine now, if it still runs.
    void Resume(const RoutineWaiter& waiter);

    void WaitNextFrame(RoutineWaiter waiter);
    void WaitScaled(double seconds, RoutineWaiter waiter);
    void WaitReal(double seconds, RoutineWaiter waiter);
    void WaitEndOfFrame(RoutineWaiter waiter);
    void WaitUntil(std::function<bool()> condition, RoutineWaiter waiter);

    // Frame steps: next-frame, timed and conditional waits; then the end-of-frame waits.
    void RunFrame(double scaledTime, double realTime, std::uint64_t frame);
    void RunEndOfFrame(std::uint64_t frame);
    void SetClock(double scaledTime, double realTime, std::uint64_t frame);
    // Real seconds until a waiting routine is due: 0 when one waits for a frame or a condition (checked
    // every frame), infinity when none waits. Scaled waits never come due while time stands still.
    double SecondsUntilDue(float timeScale) const;
    bool HasEndOfFrameWaits() const { return !_endOfFrame.empty(); }

private:
    struct Slot {
        Routine::Handle top;
        Component* owner = nullptr;
        std::uint32_t generation = 1;
        bool used = false;
        bool running = false;
        bool stopRequested = false;
        bool begun = false;
    };
    struct FrameWait {
        RoutineWaiter waiter;
        std::uint64_t frame;
    };
    struct TimedWait {
        double deadline;
        std::uint64_t sequence;
        std::uint64_t frame;
        RoutineWaiter waiter;
    };
    struct CondWait {
        std::function<bool()> condition;
        RoutineWaiter waiter;
        std::uint64_t frame;
    };

    bool IsCurrent(const RoutineWaiter& w) const;
    void Finish(std::uint32_t slot);
    void RunTimed(std::vector<TimedWait>& heap, double now, std::uint64_t frame);
    void PushTimed(std::vector<TimedWait>& heap, double deadline, RoutineWaiter waiter);

    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _running = 0;
    std::vector<FrameWait> _nextFrame, _nextFrameRun;
    std::vector<FrameWait> _endOfFrame, _endOfFrameRun;
    std::vector<TimedWait> _scaled, _real, _timedLater;
    std::vector<CondWait> _until, _untilRun;
    std::uint64_t _sequence = 0;
    double _scaledNow = 0, _realNow = 0;
    std::uint64_t _frame = 0;
};

} // namespace Engine
