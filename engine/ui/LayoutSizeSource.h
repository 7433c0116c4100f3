#pragma once
#include "engine/ui/RectTransform.h"

namespace Engine {

// Something on a UI object that tells the layout how big the object wants to be along an axis. A
// negative value means "no opinion"; among sources giving a value, the highest priority wins.
class LayoutSizeSource {
public:
    virtual ~LayoutSizeSource() = default;
    // Called children first, before the sizes are read along that axis.
    virtual void ComputeLayoutInput(Axis) {}
    virtual float GetMinSize(Axis) const { return -1; }
    virtual float GetPreferredSize(Axis) const { return -1; }
    virtual float GetFlexibleSize(Axis) const { return -1; }
    virtual int GetLayoutPriority() const { return 0; }
};

} // namespace Engine
