#pragma once
#include "engine/tween/TweenHandle.h"

#include <functional>

namespace Engine {

// A tween made of steps played one after another; steps joined with With play alongside the step before.
// Each step begins (and reads its start value) when the chain reaches it. The chain is controlled as a
// whole: its delay, loops (restarting), completion, pause and kill apply to every step.
class TweenChain : public TweenHandle {
public:
    TweenChain() = default;
    explicit TweenChain(TweenHandle chain) : TweenHandle(chain) {}

    // Appends `step`, a tween not yet run, which the chain now plays instead of the frame.
    TweenChain& Then(TweenHandle step);
    // Adds `step` at the start of the last step added.
    TweenChain& With(TweenHandle step);
    TweenChain& Wait(float seconds);
    TweenChain& Call(std::function<void()> callback);

private:
    TweenChain& Add(TweenHandle step, bool alongside);
};

} // namespace Engine
