/*
 * Advances the runtime's tweens once per Update. Create and CreateChain take a pooled slot and
 * list it in `_active`; Update adds the frame's delta to each playing tween, and Seek turns the
 * elapsed time into a cycle and a progress, writes the value and completes the tween. For a chain,
 * Seek passes the time on to the steps through SeekSteps instead. Killing and completing only set
 * flags on the record; Compact, run after the loop, does the releasing.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Isolated.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenChain.h"

#include <cmath>

namespace Engine {

TweenSystem::TweenSystem() : _runtime(&Runtime::Current()) {
    _phaseHandler = _runtime->AddPhaseHandler(FramePhase::Tweens, [this] { Update(); });
    // Demand is `Never` only while `_active` is empty, so a paused or kept tween still asks for
    // frames.
    _demandSource =
        _runtime->Demand().AddSource([this] { return _active.empty() ? FrameDemand::Never : 0.0; });
}

TweenSystem::~TweenSystem() {
    _runtime->RemovePhaseHandler(_phaseHandler);
    _runtime->Demand().RemoveSource(_demandSource);
}

TweenSystem& TweenSystem::Current() { return Runtime::Current().Service<TweenSystem>(); }

std::uint32_t TweenSystem::Allocate() {
    std::uint32_t slot;
    if (!_free.empty()) {
        slot = _free.back();
        _free.pop_back();
    } else {
        slot = _slots++;
        // Slot 256 is the first of the second chunk, so a chunk is added whenever a new slot is a
        // multiple of 256.
        if (slot % Chunk == 0) _chunks.push_back(std::make_unique<TweenRecord[]>(Chunk));
        _free.reserve(_slots);
    }
    TweenRecord& r = At(slot);
    r.inUse = true;
    _active.push_back(slot);
    return slot;
}

void TweenSystem::Release(std::uint32_t slot) {
    TweenRecord& r = At(slot);
    for (const auto& step : r.steps) Release(step.slot);
    // The generation has to survive the reset: a handle holding 4 fails in Find once the slot is
    // at 5.
    const std::uint32_t generation = r.generation + 1;
    auto steps = std::move(r.steps);
    steps.clear();
    r = TweenRecord{};
    r.generation = generation;
    r.steps = std::move(steps); // keeps its capacity for the next chain
    _free.push_back(slot);
}

TweenRecord* TweenSystem::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= _slots) return nullptr;
    TweenRecord& r = At(slot);
    return r.inUse && r.generation == generation ? &r : nullptr;
}

TweenHandle TweenSystem::HandleOf(std::uint32_t slot) { return {*this, slot, At(slot).generation}; }

TweenHandle TweenSystem::Create(TweenValue to, float duration, std::function<TweenValue()> read,
                                std::function<void(const TweenValue&)> write, const Object* target) {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = At(slot);
    r.end = to;
    // A negative duration becomes 0, which Seek completes with the end value on its first pass
    // after the delay.
    r.duration = duration > 0 ? duration : 0;
    r.read = std::move(read);
    r.write = std::move(write);
    TweenHandle handle = HandleOf(slot);
    if (target) handle.BindTo(*target);
    return handle;
}

// The length is zero until steps are added, so a playing chain still empty at the next Update
// completes there.
TweenChain TweenSystem::CreateChain() { return TweenChain(HandleOf(Allocate())); }

// Marks without releasing: a callback may kill the tween it runs in, whose record must last until
// the callback returns.
void TweenSystem::Kill(TweenRecord& r) {
    r.dead = true;
    for (const auto& step : r.steps) Kill(At(step.slot));
}

int TweenSystem::KillTweensOf(const Object& target) {
    int killed = 0;
    for (std::uint32_t slot = 0; slot < _slots; ++slot)
        if (TweenRecord& r = At(slot); r.inUse && !r.dead && r.target == &target) {
            Kill(r);
            ++killed;
        }
    return killed;
}

std::size_t TweenSystem::RunningCount() const {
    std::size_t count = 0;
    for (const std::uint32_t slot : _active) {
        const TweenRecord& r = At(slot);
        count += !r.dead && r.owner == TweenRecord::None && r.playing && !r.done;
    }
    return count;
}

void TweenSystem::Rewind(TweenRecord& r) {
    // Steps rewind last first, so that when several write the same value the first step's start wins.
    for (auto step = r.steps.rbegin(); step != r.steps.rend(); ++step) Rewind(At(step->slot));
    r.elapsed = 0;
    r.cycle = 0;
    r.done = false;
    r.playing = true;
    // `begun` is left as it is, so a replay uses the start already read. Before a start is known,
    // `start` still holds zeros and must not be written.
    if ((r.begun || r.hasFrom) && r.write) r.write(r.start);
}

TweenValue TweenSystem::ValueAt(const TweenRecord& r, int cycle, float progress) {
    float s;
    switch (r.loopMode) {
    case LoopMode::BackAndForth:
        s = Easing::Apply(r.ease, cycle % 2 ? 1.0f - progress : progress);
        break;
    case LoopMode::Incremental:
        // With start 0 and end 90, cycle 2 at an eased 0.5 gives s = 2.5 and a value of 225.
        s = float(cycle) + Easing::Apply(r.ease, progress);
        break;
    default:
        s = Easing::Apply(r.ease, progress);
        break;
    }
    return TweenValue::Blend(r.start, r.end, s);
}

void TweenSystem::Seek(TweenRecord& r, double elapsed) {
    r.elapsed = elapsed;
    if (r.dead || r.done) return;
    if (r.TargetGone()) {
        r.dead = true;
        return;
    }
    const double local = elapsed - r.delay;
    if (local < 0) return;
    if (!r.begun) {
        r.begun = true;
        if (!r.hasFrom && r.read && !Callback(r, [&] { r.start = r.read(); })) return;
    }
    const double length = r.duration;
    // An endless step makes its chain infinitely long; the chain then stays in cycle 0 and never
    // finishes.
    int cycle = 0;
    double time = local;
    bool finished = false;
    if (length <= 0) {
        finished = true;
    } else if (!std::isinf(length)) {
        // With length 2 and 3 loops, local 5 gives cycle 2 at time 1. Local 6 would open a fourth
        // cycle, so it is held at the end of cycle 2.
        const double whole = std::floor(local / length);
        if (r.loops >= 0 && whole >= r.loops) {
            cycle = r.loops - 1;
            time = length;
            finished = true;
        } else {
            cycle = int(whole);
            time = local - whole * length;
        }
    }
    if (!r.steps.empty()) {
        SeekSteps(r, cycle, time);
    } else if (r.write) {
        Callback(r, [&] { r.write(ValueAt(r, cycle, length > 0 ? float(time / length) : 1.0f)); });
    }
    // A tween killed meanwhile (by its own last write, say) does not complete.
    if (finished && !r.dead) {
        // Set before the callback, so that a Restart inside `onDone` clears it and the tween plays
        // on.
        r.done = true;
        if (r.onDone) Callback(r, [&] { r.onDone(); });
    }
}

template <class F> bool TweenSystem::Callback(TweenRecord& r, F&& f) {
    if (Isolated(std::forward<F>(f), [] { return "A tween callback"; })) return true;
    Kill(r); // a tween whose callback threw goes no further
    return false;
}

void TweenSystem::SeekSteps(TweenRecord& chain, int cycle, double time) {
    if (cycle != chain.cycle) {
        // A new cycle of the chain: the steps of the last one finish, then play again from their start.
        for (const auto& step : chain.steps) {
            TweenRecord& s = At(step.slot);
            // Steps the frame jumped past still get their last write and callback; those already
            // done return early.
            Seek(s, s.Span());
        }
        for (const auto& step : chain.steps) {
            TweenRecord& s = At(step.slot);
            // `begun` stays set, so the step replays from the start value it first read.
            s.done = false;
            s.elapsed = 0;
            s.cycle = 0;
        }
        chain.cycle = cycle;
    }
    for (const auto& step : chain.steps) {
        const double stepTime = time - step.offset;
        // Add never gives a step a smaller offset than the one before it, so no later step is due
        // either.
        if (stepTime < 0) break;
        Seek(At(step.slot), stepTime);
    }
}

void TweenSystem::Update() {
    const Clock& clock = _runtime->GetClock();
    bool finished = false;
    const std::size_t count = _active.size(); // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < count; ++i) {
        TweenRecord& r = At(_active[i]);
        if (r.dead || r.owner != TweenRecord::None || r.TargetGone()) {
            finished = true;
            continue;
        }
        if (r.playing && !r.done)
            Seek(r, r.elapsed + (r.realTime ? clock.unscaledDeltaTime : clock.deltaTime));
        finished |= r.dead || (r.done && !r.keep);
    }
    // Waits for the loop to end, because it shifts the entries of `_active` that the loop indexes.
    if (finished) Compact();
}

void TweenSystem::Compact() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const std::uint32_t slot = _active[i];
        TweenRecord& r = At(slot);
        if (r.owner != TweenRecord::None) continue; // its chain plays it now
        if (r.dead || r.TargetGone() || (r.done && !r.keep)) {
            Release(slot);
            continue;
        }
        _active[out++] = slot;
    }
    _active.resize(out);
}

} // namespace Engine
