#pragma once

namespace Engine {

// The shape of a tween's progress over one cycle.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    CircIn,
    CircOut,
    CircInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

// Pure easing curves: each maps a progress in [0, 1] to an eased progress, 0 to 0 and 1 to 1.
class Easing {
public:
    // What a tween uses when none is chosen.
    static constexpr Ease Default = Ease::QuadOut;

    static float Apply(Ease ease, float t);
};

} // namespace Engine
