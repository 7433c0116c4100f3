/*
 * Computes a row's or column's totals from its children, then shares the actual size out among
 * them. Along the main axis sizes and spacing add up; across it the largest child decides.
 * ApplyLayout uses the child list and totals left by ComputeLayoutInput, so the input step for an
 * axis must precede its placement.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/LayoutSizes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

static float Along(Vector2 v, Axis axis) { return axis == Axis::Horizontal ? v.x : v.y; }

void LinearLayoutGroup::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    _spacing = spacing;
    MarkDirty();
}

void LinearLayoutGroup::SetControlChildSize(Axis axis, bool value) {
    _control[int(axis)] = value;
    MarkDirty();
}

void LinearLayoutGroup::SetForceExpandChild(Axis axis, bool value) {
    _expand[int(axis)] = value;
    MarkDirty();
}

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// its share cannot shrink below that.
LinearLayoutGroup::ChildSizes LinearLayoutGroup::SizesOf(const RectTransform& child, Axis axis) const {
    ChildSizes sizes{};
    if (_control[int(axis)]) {
        sizes = {LayoutSizes::Min(child, axis), LayoutSizes::Preferred(child, axis),
                 LayoutSizes::Flexible(child, axis)};
    } else {
        const float size = Along(child.GetRect().Size(), axis);
        sizes = {size, size, 0};
    }
    // Forced expansion gives a flexible weight of at least 1; a larger weight of the child's own
    // is kept.
    if (_expand[int(axis)]) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

void LinearLayoutGroup::ComputeLayoutInput(Axis axis) {
    // The base step refreshes the child list read below.
    LayoutGroup::ComputeLayoutInput(axis);
    const float padding = PaddingAlong(axis);
    const bool across = axis != _main;
    float min = padding, preferred = padding, flexible = 0;
    const auto& children = GetChildRects();
    for (const RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        if (across) {
            min = std::max(min, s.min + padding);
            preferred = std::max(preferred, s.preferred + padding);
            flexible = std::max(flexible, s.flexible);
        } else {
            min += s.min + _spacing;
            preferred += s.preferred + _spacing;
            flexible += s.flexible;
        }
    }
    // The loop adds spacing after the last child as well. Three children of 50 with spacing 10
    // come to 180, less 10 is 170.
    if (!across && !children.empty()) {
        min -= _spacing;
        preferred -= _spacing;
    }
    SetTotals(axis, min, std::max(min, preferred), flexible);
}

void LinearLayoutGroup::ApplyLayout(Axis axis) {
    const float size = Along(GetRectTransform().GetRect().Size(), axis);
    const bool control = _control[int(axis)];
    const auto& children = GetChildRects();
    if (axis != _main) {
        const float inner = size - PaddingAlong(axis);
        for (RectTransform* child : children) {
            const ChildSizes s = SizesOf(*child, axis);
            // In a size of 200 with padding 20, a child with minimum 50 and preferred 100 gets
            // 100, or 180 if flexible. The inner max keeps the upper bound from falling below the
            // minimum, which std::clamp requires.
            const float space =
                std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size) : s.preferred);
            const float start = GetStartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(*child, axis, start, space);
            } else {
                // The child keeps its own size and is aligned within the space it would have been
                // given.
                const float offset =
                    (space - Along(child->GetRect().Size(), axis)) * GetAlignmentOnAxis(axis);
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    const float totalMin = GetMinSize(axis), totalPreferred = GetPreferredSize(axis);
    const float totalFlexible = GetFlexibleSize(axis);
    float position = axis == Axis::Horizontal ? GetPadding().left : GetPadding().top;
    // Alignment matters here only when no child can take up the surplus. Padding is subtracted
    // because the total includes it and GetStartOffset adds it again.
    if (totalFlexible == 0 && size > totalPreferred)
        position = GetStartOffset(axis, totalPreferred - PaddingAlong(axis));
    // With totals of 100 minimum and 200 preferred, a size of 150 gives 0.5, so a child of 40 to
    // 80 gets 60. Below the total minimum the fraction stays 0 and the children overflow; equal
    // totals skip the division by zero.
    const float towardsPreferred =
        totalPreferred > totalMin ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f)
                                  : 0.0f;
    // A size of 300 over a preferred total of 200 with flexible total 4 gives 25 for each unit of
    // weight.
    const float perFlexible =
        size > totalPreferred && totalFlexible > 0 ? (size - totalPreferred) / totalFlexible : 0;
    for (RectTransform* child : children) {
        const ChildSizes s = SizesOf(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            const float offset =
                (childSize - Along(child->GetRect().Size(), axis)) * GetAlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, position + offset);
        }
        // Advances by the computed share, even when the child kept a different size.
        position += childSize + _spacing;
    }
}

} // namespace Engine
