#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutSizeSource.h"

namespace Engine {

// Sizes given by hand to the layout, over what the object's other sources say. Negative leaves a size
// unset. An ignored element is left out of its parent's layout.
class LayoutElement : public Component, public LayoutSizeSource {
public:
    bool GetIgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool value);
    void SetMinSize(Axis axis, float value);
    void SetPreferredSize(Axis axis, float value);
    void SetFlexibleSize(Axis axis, float value);
    void SetLayoutPriority(int priority);

    float GetMinSize(Axis axis) const override { return _min[int(axis)]; }
    float GetPreferredSize(Axis axis) const override { return _preferred[int(axis)]; }
    float GetFlexibleSize(Axis axis) const override { return _flexible[int(axis)]; }
    int GetLayoutPriority() const override { return _priority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float (&sizes)[2], Axis axis, float value);
    void Changed();

    bool _ignoreLayout = false;
    float _min[2] = {-1, -1};
    float _preferred[2] = {-1, -1};
    float _flexible[2] = {-1, -1};
    int _priority = 1;
};

} // namespace Engine
