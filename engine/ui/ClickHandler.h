#pragma once
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Told when a pointer is pressed and released on the same object without having been dragged.
class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

} // namespace Engine
