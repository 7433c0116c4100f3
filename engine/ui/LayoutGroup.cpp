/*
 * Collects the children a group lays out and turns padding and alignment into positions. The child
 * list is rebuilt in the horizontal input step and reused by the vertical one and by placement, so
 * the horizontal step has to come first. Derived groups hand their results back through SetTotals,
 * from which the size getters answer.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUpdater.h"

#include <cmath>

namespace Engine {

void LayoutGroup::SetPadding(Padding padding) {
    _padding = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    _childAlignment = alignment;
    MarkDirty();
}

void LayoutGroup::ComputeLayoutInput(Axis axis) {
    if (axis != Axis::Horizontal) return;
    _children.clear();
    const SceneObject& object = GetSceneObject();
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = object.GetChild(i);
        RectTransform* rect = RectTransform::Of(child);
        if (!rect || !child.IsActiveInHierarchy()) continue;
        const auto* element = child.GetComponent<LayoutElement>();
        // The ignore flag counts only while the element is enabled; a disabled one leaves its
        // object in the layout.
        if (element && element->IsEnabled() && element->GetIgnoreLayout()) continue;
        _children.push_back(rect);
    }
}

void LayoutGroup::OnEnable() { LayoutUpdater::Join(*this, this, this); }

void LayoutGroup::OnDisable() { LayoutUpdater::Leave(*this, this, this); }

void LayoutGroup::MarkDirty() {
    if (RectTransform* rect = RectTransform::Of(GetSceneObject())) LayoutUpdater::Invalidate(*rect);
}

void LayoutGroup::SetTotals(Axis axis, float min, float preferred, float flexible) {
    _totals[int(axis)][0] = min;
    _totals[int(axis)][1] = preferred;
    _totals[int(axis)][2] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position) {
    SetChildAlongAxis(child, axis, position,
                      child.GetRect().Size().*(axis == Axis::Horizontal ? &Vector2::x : &Vector2::y));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size) {
    // A position or size that is not finite leaves the child's rectangle as it was.
    if (!std::isfinite(position) || !std::isfinite(size)) return;
    child.SetInsetAndSizeFromParentEdge(axis == Axis::Horizontal ? RectEdge::Left : RectEdge::Top, position,
                                        size);
}

float LayoutGroup::GetAlignmentOnAxis(Axis axis) const {
    const int index = int(_childAlignment);
    // Relies on the alignments being numbered row by row, three to a row: index 5 is column 2, row
    // 1, giving 1 horizontally and 0.5 vertically.
    return (axis == Axis::Horizontal ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(Axis axis, float required) const {
    const Vector2 size = GetRectTransform().GetRect().Size();
    const float available = axis == Axis::Horizontal ? size.x : size.y;
    // With 200 available, 100 required and padding of 10 left and 30 right, the surplus is 60, so
    // centred content starts at 10 + 30 = 40. Content that is too long makes the surplus negative
    // and, unless aligned to the near edge, starts before the padding.
    const float surplus = available - (required + PaddingAlong(axis));
    return (axis == Axis::Horizontal ? _padding.left : _padding.top) + surplus * GetAlignmentOnAxis(axis);
}

} // namespace Engine
