#pragma once
#include "engine/ui/RectTransform.h"

namespace Engine {

// Something that sets rectangles during the layout: its own (a size fitter) or its children's (a
// group). Called parents first, horizontally for the whole tree and then vertically.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout(Axis axis) = 0;
    // Controllers of their own rectangle run before those of the children on the same object.
    virtual bool ControlsSelf() const { return false; }
};

} // namespace Engine
