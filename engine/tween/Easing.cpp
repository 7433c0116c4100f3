/*
 * Evaluates easing curves as plain functions of progress. Apply pins both ends, then works with
 * the progress and its mirror u = 1 - t: an Out curve is the In curve turned around, and an InOut
 * curve joins a half-size copy of each at the middle.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace Engine {

namespace {

// Four parabolas with their low points at 0, 1.5/d, 2.25/d and 2.625/d. Neighbours meet at height
// 1: at t = 1/d the first gives 1 and the second 0.25 + 0.75.
float BounceOut(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float CircIn(float t) { return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t)); }

} // namespace

float Easing::Apply(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::QuadIn:
        return t * t;
    case Ease::QuadOut:
        return 1.0f - u * u;
    case Ease::QuadInOut:
        return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::CubicIn:
        return t * t * t;
    case Ease::CubicOut:
        return 1.0f - u * u * u;
    case Ease::CubicInOut:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    case Ease::CircIn:
        return CircIn(t);
    case Ease::CircOut:
        return 1.0f - CircIn(u);
    case Ease::CircInOut:
        return t < 0.5f ? CircIn(2.0f * t) / 2.0f : 1.0f - CircIn(2.0f * u) / 2.0f;
    case Ease::BounceIn:
        return 1.0f - BounceOut(u);
    case Ease::BounceOut:
        return BounceOut(t);
    case Ease::BounceInOut:
        // At t = 0.25 this is (1 - BounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
        return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

} // namespace Engine
