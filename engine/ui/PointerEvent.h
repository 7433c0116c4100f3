#pragma once
#include "engine/core/Vector2.h"

namespace Engine {

class SceneObject;

// What a UI handler is told about one pointer.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    SceneObject* pressTarget = nullptr;
    bool dragging = false;
};

} // namespace Engine
