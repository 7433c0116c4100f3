#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSizeSource.h"

#include <vector>

namespace Engine {

// Base of the layouts that place their children: padding, child alignment, the list of child
// rectangles taking part (collected at the start of the horizontal input step), and placing a child
// along an axis. Positions along an axis run from the left or the top edge. Its own sizes, for the
// layout above, are the totals a derived group computes.
class LayoutGroup : public Component, public LayoutSizeSource, public LayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        float Horizontal() const { return left + right; }
        float Vertical() const { return top + bottom; }
    };
    using Alignment = Engine::Alignment;

    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding);
    Alignment GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment);
    const std::vector<RectTransform*>& GetChildRects() const { return _children; }
    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

    void ComputeLayoutInput(Axis axis) override;
    float GetMinSize(Axis axis) const override { return _totals[int(axis)][0]; }
    float GetPreferredSize(Axis axis) const override { return _totals[int(axis)][1]; }
    float GetFlexibleSize(Axis axis) const override { return _totals[int(axis)][2]; }

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;
    void MarkDirty();

    void SetTotals(Axis axis, float min, float preferred, float flexible);
    // Anchors the child to the top or left edge `position` in, keeping or setting its size.
    void SetChildAlongAxis(RectTransform& child, Axis axis, float position);
    void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size);
    // Where content `required` long (padding excluded) starts, per the child alignment.
    float GetStartOffset(Axis axis, float required) const;
    // 0, 0.5 or 1: the child alignment's fraction along the axis (from the left or the top).
    float GetAlignmentOnAxis(Axis axis) const;
    float PaddingAlong(Axis axis) const {
        return axis == Axis::Horizontal ? _padding.Horizontal() : _padding.Vertical();
    }

private:
    Padding _padding;
    Alignment _childAlignment = Alignment::UpperLeft;
    std::vector<RectTransform*> _children;
    float _totals[2][3] = {{0, 0, -1}, {0, 0, -1}};
};

} // namespace Engine
