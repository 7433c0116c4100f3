#pragma once
#include "engine/tween/Easing.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>

namespace Engine {

class Object;
class TweenSystem;

// Controls one tween of a runtime's tween system. It is a small value: copies control the same tween, and
// once the tween is gone (completed, killed, or its target destroyed) every call does nothing. A handle
// must not outlive its runtime.
class TweenHandle {
public:
    static constexpr int Forever = -1;

    TweenHandle() = default;
    TweenHandle(TweenSystem& system, std::uint32_t slot, std::uint32_t generation)
        : _system(&system), _slot(slot), _generation(generation) {}

    // Options, to be given before the first frame runs the tween.
    TweenHandle& WithDelay(float seconds);
    TweenHandle& WithEase(Ease ease);
    // `loops` cycles in all (Forever for no end).
    TweenHandle& Repeat(int loops, LoopMode mode = LoopMode::Restart);
    // Sets the start value now, instead of reading it when the tween begins.
    template <class T> TweenHandle& StartingAt(T value) { return StartingAtValue(TweenValue::Of(value)); }
    TweenHandle& StartingAtValue(const TweenValue& value);
    // Called once when the last cycle ends; not when the tween is killed or its target dies.
    TweenHandle& WhenDone(std::function<void()> callback);
    // Runs on real time, ignoring the time scale.
    TweenHandle& InRealTime(bool real = true);
    // The tween dies, silently, with `target`; KillTweensOf(target) kills it.
    TweenHandle& BindTo(const Object& target);
    // Stays after it completes, so that it can be restarted (authored animations).
    TweenHandle& KeepAfterDone(bool keep = true);

    void Play();
    void Pause();
    // Back to the start value, its delay to run again, and playing.
    void Restart();
    void Kill();
    bool IsActive() const;
    bool IsPlaying() const;

    std::uint32_t Slot() const { return _slot; }

protected:
    friend class TweenChain;
    TweenRecord* Record() const;
    TweenSystem* System() const { return _system; }

private:
    TweenSystem* _system = nullptr;
    std::uint32_t _slot = TweenRecord::None;
    std::uint32_t _generation = 0;
};

} // namespace Engine
