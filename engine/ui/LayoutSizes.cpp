/*
 * Boils the answers of a rectangle's size sources down to one number for each kind of size.
 */
#include "engine/ui/LayoutSizes.h"

#include "engine/ui/LayoutSizeSource.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The highest priority wins, equal priorities give the larger value, and with no usable answer the
// result is 0.
template <class F> static float Query(const RectTransform& rect, F read) {
    float value = 0;
    int priority = -1000000;
    for (const LayoutSizeSource* source : rect.GetLayoutSources()) {
        const float v = read(*source);
        // Written as a negated comparison so that NaN is skipped too. A skipped source does not
        // claim its priority: if priority 1 answers -1 and priority 0 answers 40, the result is
        // 40.
        if (!(v >= 0) || !std::isfinite(v)) continue;
        const int p = source->GetLayoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority) {
            value = std::max(value, v);
        }
    }
    return value;
}

float LayoutSizes::Min(const RectTransform& rect, Axis axis) {
    return Query(rect, [&](const LayoutSizeSource& s) { return s.GetMinSize(axis); });
}

float LayoutSizes::Preferred(const RectTransform& rect, Axis axis) {
    return std::max(Min(rect, axis),
                    Query(rect, [&](const LayoutSizeSource& s) { return s.GetPreferredSize(axis); }));
}

float LayoutSizes::Flexible(const RectTransform& rect, Axis axis) {
    return Query(rect, [&](const LayoutSizeSource& s) { return s.GetFlexibleSize(axis); });
}

} // namespace Engine
