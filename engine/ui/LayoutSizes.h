#pragma once
#include "engine/ui/RectTransform.h"

namespace Engine {

// The minimum, preferred and flexible sizes of a rectangle, from the size sources on its object. The
// preferred size is never below the minimum.
class LayoutSizes {
public:
    static float Min(const RectTransform& rect, Axis axis);
    static float Preferred(const RectTransform& rect, Axis axis);
    static float Flexible(const RectTransform& rect, Axis axis);
};

} // namespace Engine
