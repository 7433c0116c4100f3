#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Places the children one after another along one axis with spacing between them. Along each axis it
// may control the children's sizes (from their minimum, preferred and flexible sizes, sharing out the
// space left) and may force them to expand into that space.
class LinearLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing);
    bool GetControlChildSize(Axis axis) const { return _control[int(axis)]; }
    void SetControlChildSize(Axis axis, bool value);
    bool GetForceExpandChild(Axis axis) const { return _expand[int(axis)]; }
    void SetForceExpandChild(Axis axis, bool value);

    void ComputeLayoutInput(Axis axis) override;
    void ApplyLayout(Axis axis) override;

protected:
    explicit LinearLayoutGroup(Axis main) : _main(main) {}

private:
    struct ChildSizes {
        float min, preferred, flexible;
    };
    ChildSizes SizesOf(const RectTransform& child, Axis axis) const;

    Axis _main;
    float _spacing = 0;
    bool _control[2] = {false, false};
    bool _expand[2] = {false, false};
};

} // namespace Engine
