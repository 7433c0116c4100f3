#pragma once

namespace Engine {

// How a tween that repeats runs its next cycle: from the start again, in the other direction, or on from
// where the last cycle ended.
enum class LoopMode { Restart, BackAndForth, Incremental };

} // namespace Engine
