#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// How a tween that repeats runs its next cycle: from the start again, in the other direction, or on from
// where the last cycle ended.
enum class LoopMode { Restart, BackAndForth, Incremental };

// One pooled tween: a value tween, a chain of steps, a pause or a call. Handles address it by slot and
// generation, so a recycled slot is never mistaken for the tween it held before.
struct TweenRecord {
    static constexpr std::uint32_t None = ~std::uint32_t(0);

    struct Step {
        std::uint32_t slot;
        double offset; // chain time at which the step starts
    };

    std::uint32_t generation = 0;
    bool inUse = false;
    bool dead = false;
    bool playing = true;
    bool begun = false; // the start value is known
    bool done = false;
    bool keep = false; // stays controllable after it completes
    bool realTime = false;
    bool hasFrom = false;
    bool hasTarget = false;

    double elapsed = 0; // since play, delay included
    float duration = 0;
    float delay = 0;
    Ease ease = Easing::Default;
    int loops = 1; // negative: forever
    LoopMode loopMode = LoopMode::Restart;
    int cycle = 0; // of a chain, for replaying its steps

    TweenValue start, end;
    std::function<TweenValue()> read;
    std::function<void(const TweenValue&)> write;
    std::function<void()> onDone;

    const Object* target = nullptr;
    std::shared_ptr<Object::Life> targetLife;

    std::uint32_t owner = None; // the chain playing it
    std::vector<Step> steps;

    // Delay plus every cycle; infinite when it loops forever.
    double Span() const;
    bool TargetGone() const { return hasTarget && !targetLife->alive; }
};

} // namespace Engine
