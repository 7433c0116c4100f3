#pragma once
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// One pooled tween: a value tween, a chain of steps, a pause or a call. Handles address it by slot and
// generation, so a recycled slot is never mistaken for the tween it held before.
struct TweenRecord {
    static constexpr std::uint32_t None = ~std::uint32_t(0);

    struct Step {
        std::uint32_t slot;
        double offset; // chain time at which the step starts
    };

    // Read every frame: kept together at the front.
    bool inUse = false;
    bool dead = false;
    bool playing = true;
    bool begun = false; // the start value is known
    bool done = false;
    bool keep = false; // stays controllable after it completes
    bool realTime = false;
    bool hasFrom = false;
    bool hasTarget = false;
    Ease ease = Easing::Default;
    LoopMode loopMode = LoopMode::Restart;
    int loops = 1;              // negative: forever
    std::uint32_t owner = None; // the chain playing it
    float duration = 0;
    float delay = 0;
    double elapsed = 0; // since play, delay included
    std::shared_ptr<Object::Life> targetLife;
    TweenValue start, end;
    std::function<void(const TweenValue&)> write;

    std::uint32_t generation = 0;
    int cycle = 0; // of a chain, for replaying its steps
    std::function<TweenValue()> read;
    std::function<void()> onDone;
    const Object* target = nullptr;
    std::vector<Step> steps;

    // Delay plus every cycle; infinite when it loops forever.
    double Span() const;
    bool TargetGone() const { return hasTarget && !targetLife->alive; }
};

} // namespace Engine
