/*
 * Keeps coroutine frames in reusable slots and resumes them from waiting lists. An awaitable's
 * await_suspend puts a RoutineWaiter, stamped with the frame number, on the list for its kind of
 * wait; RunFrame and RunEndOfFrame take waiters off and pass them to Resume, which drops those
 * whose slot generation has moved on, so stopping a routine needs no search through the lists.
 * SetClock has to run before a frame's waits are registered, since their deadlines and stamps come
 * from it.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Isolated.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <limits>

namespace Engine {

namespace {
// Deadlines met within this margin count as met, so that 24 steps of 1/60 s reach 0.4 s.
constexpr double TimeEpsilon = 1e-9;

// The standard heap functions keep the largest element in front, so ordering by later brings the
// earliest deadline there. Of two waits due at exactly 2.0 s, the one pushed first resumes first.
bool Later(const auto& a, const auto& b) {
    return a.deadline != b.deadline ? a.deadline > b.deadline : a.sequence > b.sequence;
}
} // namespace

// Runs inside the coroutine being resumed, so the Stop made by Fail only marks the slot. With
// `failed` set, FinalAwaiter does not continue the awaiting routine; control returns to Resume,
// which destroys the whole chain.
void Routine::promise_type::unhandled_exception() {
    failed = true;
    Runtime::Current().Routines().Fail(id, std::current_exception());
}

RoutineScheduler::RoutineScheduler() {
    _nextFrame.reserve(256);
    _nextFrameRun.reserve(256);
    _scaled.reserve(256);
    _real.reserve(64);
}

RoutineScheduler::~RoutineScheduler() {
    for (std::uint32_t i = 0; i < _slots.size(); ++i)
        if (_slots[i].used && _slots[i].top) _slots[i].top.destroy();
}

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, bool begin) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = std::uint32_t(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.top = handle;
    slot.owner = owner;
    slot.used = true;
    slot.running = false;
    slot.stopRequested = false;
    slot.begun = false;
    ++_running;
    const RoutineId id{index, slot.generation};
    handle.promise().id = id;
    // Must be listed before Begin: a routine that ends without waiting goes through Finish at
    // once, which erases this entry, and the returned id already reads as finished.
    if (owner) owner->_routines.push_back(id);
    if (begin) Begin(id);
    return id;
}

void RoutineScheduler::Begin(RoutineId id) {
    if (!IsRunning(id) || _slots[id.slot].begun) return;
    _slots[id.slot].begun = true;
    Resume({id, _slots[id.slot].top});
}

void RoutineScheduler::ForgetOwner(RoutineId id) {
    if (IsRunning(id)) _slots[id.slot].owner = nullptr;
}

void RoutineScheduler::Fail(RoutineId id, std::exception_ptr error) {
    const Component* owner = IsRunning(id) ? _slots[id.slot].owner : nullptr;
    LogEscaped(owner ? "A routine of \"" + owner->GetSceneObject().GetName() + "\""
                     : std::string("A routine"),
               error);
    Stop(id);
}

// Once the routine {3, 1} has ended, its leftover waiters fail here even if slot 3 is in use again
// as {3, 2}. A default id has generation 0, which no slot carries.
bool RoutineScheduler::IsCurrent(const RoutineWaiter& w) const {
    return w.id.slot < _slots.size() && _slots[w.id.slot].used &&
           _slots[w.id.slot].generation == w.id.generation;
}

bool RoutineScheduler::IsRunning(RoutineId id) const { return IsCurrent({id, {}}); }

void RoutineScheduler::Stop(RoutineId id) {
    if (!IsRunning(id)) return;
    Slot& slot = _slots[id.slot];
    if (slot.running) {
        // Destroying a running coroutine is not allowed: it ends as soon as it suspends, and Finish then
        // stales every wait it registered meanwhile.
        slot.stopRequested = true;
        return;
    }
    Finish(id.slot);
}

// The slot is retired before the frame is destroyed, because destructors of the routine's locals
// may call back into the scheduler; by then the old id is stale and the slot can be taken again.
void RoutineScheduler::Finish(std::uint32_t index) {
    Slot& slot = _slots[index];
    const RoutineId id{index, slot.generation};
    Routine::Handle top = slot.top;
    Component* owner = slot.owner;
    slot.top = {};
    slot.owner = nullptr;
    slot.used = false;
    slot.running = false;
    slot.stopRequested = false;
    slot.begun = false;
    ++slot.generation;
    // Zero is kept for ids that name nothing, so a wrapped counter skips to 1.
    if (slot.generation == 0) slot.generation = 1;
    _free.push_back(index);
    --_running;
    if (owner) {
        auto& list = owner->_routines;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == id) {
                list.erase(it);
                break;
            }
    }
    top.destroy();
}

void RoutineScheduler::Resume(const RoutineWaiter& waiter) {
    if (!IsCurrent(waiter)) return;
    const std::uint32_t index = waiter.id.slot;
    _slots[index].running = true;
    waiter.handle.resume();
    // Looked up again by index, since the routine may have started others and made _slots
    // reallocate.
    Slot& slot = _slots[index];
    slot.running = false;
    // The resumed handle may be a nested frame, but the end is judged by the top one: a finished
    // child does not end the chain.
    if (slot.stopRequested || slot.top.done()) Finish(index);
}

void RoutineScheduler::WaitNextFrame(RoutineWaiter waiter) { _nextFrame.push_back({waiter, _frame}); }

void RoutineScheduler::WaitEndOfFrame(RoutineWaiter waiter) { _endOfFrame.push_back({waiter, _frame}); }

void RoutineScheduler::PushTimed(std::vector<TimedWait>& heap, double deadline, RoutineWaiter waiter) {
    heap.push_back({deadline, ++_sequence, _frame, waiter});
    std::push_heap(heap.begin(), heap.end(),
                   [](const TimedWait& a, const TimedWait& b) { return Later(a, b); });
}

void RoutineScheduler::WaitScaled(double seconds, RoutineWaiter waiter) {
    PushTimed(_scaled, _scaledNow + seconds, waiter);
}

void RoutineScheduler::WaitReal(double seconds, RoutineWaiter waiter) {
    PushTimed(_real, _realNow + seconds, waiter);
}

void RoutineScheduler::WaitUntil(std::function<bool()> condition, RoutineWaiter waiter) {
    _until.push_back({std::move(condition), waiter, _frame});
}

void RoutineScheduler::SetClock(double scaledTime, double realTime, std::uint64_t frame) {
    _scaledNow = scaledTime;
    _realNow = realTime;
    _frame = frame;
}

// At a scale of 0.5, a scaled wait 2 s short of its deadline is 4 real seconds away. An overdue
// wait gives 0, not a negative time.
double RoutineScheduler::SecondsUntilDue(float timeScale) const {
    if (!_nextFrame.empty() || !_endOfFrame.empty() || !_until.empty()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    if (!_real.empty()) soonest = _real.front().deadline - _realNow;
    if (!_scaled.empty() && timeScale > 0)
        soonest = std::min(soonest, (_scaled.front().deadline - _scaledNow) / double(timeScale));
    return std::max(0.0, soonest);
}

void RoutineScheduler::RunTimed(std::vector<TimedWait>& heap, double now, std::uint64_t frame) {
    const auto later = [](const TimedWait& a, const TimedWait& b) { return Later(a, b); };
    // Waits begun during this frame are due on the next one at the earliest; they are set aside rather
    // than holding back older ones that are due now.
    while (!heap.empty() && heap.front().deadline <= now + TimeEpsilon) {
        std::pop_heap(heap.begin(), heap.end(), later);
        const TimedWait wait = heap.back();
        heap.pop_back();
        // Without the frame test, a routine looping on a zero-second wait would be resumed in this
        // loop without end.
        if (wait.frame < frame)
            Resume(wait.waiter);
        else
            _timedLater.push_back(wait);
    }
    for (const TimedWait& wait : _timedLater) {
        heap.push_back(wait);
        std::push_heap(heap.begin(), heap.end(), later);
    }
    _timedLater.clear();
}

void RoutineScheduler::RunFrame(double scaledTime, double realTime, std::uint64_t frame) {
    SetClock(scaledTime, realTime, frame);

    // A wait begun earlier in this frame (network, first-frame, pointer or update steps) is for the next.
    _nextFrameRun.swap(_nextFrame);
    for (const FrameWait& w : _nextFrameRun)
        if (w.frame < frame)
            Resume(w.waiter);
        else
            _nextFrame.push_back(w);
    _nextFrameRun.clear();

    RunTimed(_scaled, scaledTime, frame);
    RunTimed(_real, realTime, frame);

    if (!_until.empty()) {
        _untilRun.swap(_until);
        for (CondWait& w : _untilRun) {
            // Tested before the condition is called, since the condition may refer to locals of a
            // frame already destroyed.
            if (!IsCurrent(w.waiter)) continue;
            bool holds = false;
            if (w.frame < frame) {
                try {
                    holds = w.condition();
                } catch (...) {
                    Fail(w.waiter.id, std::current_exception()); // the routine cannot go on past it
                    continue;
                }
            }
            if (holds)
                Resume(w.waiter);
            else
                _until.push_back(std::move(w));
        }
        _untilRun.clear();
    }
}

// No frame test is made: a wait begun while drawing resumes in the same frame. One begun by a
// routine resumed here lands in _endOfFrame for the next call.
void RoutineScheduler::RunEndOfFrame(std::uint64_t /*frame*/) {
    _endOfFrameRun.swap(_endOfFrame);
    for (const FrameWait& w : _endOfFrameRun) Resume(w.waiter);
    _endOfFrameRun.clear();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Runtime::Current().Routines().WaitNextFrame(WaiterOf(h));
}

void Seconds::await_suspend(Routine::Handle h) const {
    Runtime::Current().Routines().WaitScaled(seconds, WaiterOf(h));
}

void RealSeconds::await_suspend(Routine::Handle h) const {
    Runtime::Current().Routines().WaitReal(seconds, WaiterOf(h));
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Runtime::Current().Routines().WaitEndOfFrame(WaiterOf(h));
}

void Until::await_suspend(Routine::Handle h) {
    Runtime::Current().Routines().WaitUntil(std::move(condition), WaiterOf(h));
}

bool RoutineEnd::await_ready() const { return !Runtime::Current().Routines().IsRunning(routine); }

void RoutineEnd::await_suspend(Routine::Handle h) const {
    auto& scheduler = Runtime::Current().Routines();
    // The end is noticed by polling in RunFrame, from the next frame on. The captured id includes
    // the generation, so a reused slot does not pass for the awaited routine.
    scheduler.WaitUntil([&scheduler, id = routine] { return !scheduler.IsRunning(id); }, WaiterOf(h));
}

} // namespace Engine
