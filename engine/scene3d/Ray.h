#pragma once
#include "engine/core/Vector3.h"

namespace Engine {

// A half-line in world space; the direction has unit length.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Vector3 At(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
