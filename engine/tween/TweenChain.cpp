/*
 * Places steps on a chain's timeline and hands them over to the chain; Wait and Call wrap
 * themselves as tweens without a value, so every step goes through Add.
 */
#include "engine/tween/TweenChain.h"

#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace Engine {

TweenChain& TweenChain::Then(TweenHandle step) { return Add(step, false); }

TweenChain& TweenChain::With(TweenHandle step) { return Add(step, true); }

TweenChain& TweenChain::Wait(float seconds) { return Then(System()->Create({}, seconds, nullptr, nullptr)); }

TweenChain& TweenChain::Call(std::function<void()> callback) {
    return Then(System()->Create({}, 0, nullptr, nullptr).WhenDone(std::move(callback)));
}

TweenChain& TweenChain::Add(TweenHandle step, bool alongside) {
    TweenRecord* chain = Record();
    TweenRecord* child = step.Record();
    if (!chain || !child || step.System() != System() || child == chain || child->dead ||
        child->owner != TweenRecord::None)
        return *this;
    // `end` is where the last of the steps so far stops. After a 1 s step and a 3 s one joined by
    // With, both at 0, Then places the next at 3.
    double end = 0;
    for (const auto& s : chain->steps) end = std::max(end, s.offset + System()->At(s.slot).Span());
    const double offset = alongside && !chain->steps.empty() ? chain->steps.back().offset : end;
    // From here Update skips the step and the chain's SeekSteps advances it.
    child->owner = Slot();
    chain->steps.push_back({step.Slot(), offset});
    chain->duration = float(std::max(end, offset + child->Span()));
    return *this;
}

} // namespace Engine
