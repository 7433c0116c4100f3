#pragma once
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Told of drags that start on its object. A potential drag comes with the press; the drag begins once
// the pointer has moved past the router's threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnPotentialDrag(const PointerEvent& /*event*/) {}
    virtual void OnDragBegin(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnDragEnd(const PointerEvent& event) = 0;
};

} // namespace Engine
