/*
 * Computes how long a tween lasts, which chains use to place their steps.
 */
#include "engine/tween/TweenRecord.h"

#include <limits>

namespace Engine {

double TweenRecord::Span() const {
    if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
    return double(delay) + double(duration) * (loops < 0 ? 1 : loops);
}

} // namespace Engine
