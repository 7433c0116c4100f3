#pragma once
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Told when a pointer goes down on its object (or a child without a handler of its own), and when that
// pointer comes up again, wherever it is then.
class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerPress(const PointerEvent& event) = 0;
    virtual void OnPointerRelease(const PointerEvent& event) = 0;
};

} // namespace Engine
