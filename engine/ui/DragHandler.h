#pragma once
#include "engine/ui/PointerEvent.h"

namespace Engine {

// Told of drags that start on its object. A potential drag comes with the press; the drag begins once
// the pointer has moved past the router's threshold.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnPotentialDrag(const PointerEvent& /*event*/) {}
    // Whether a drag that begins with this motion is this handler's; when it is not, the drag goes to the
    // nearest handler above that takes it (a page's vertical scroll under a horizontal strip).
    virtual bool TakesDrag(Vector2 /*motion*/) const { return true; }
    virtual void OnDragBegin(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnDragEnd(const PointerEvent& event) = 0;
};

} // namespace Engine
