#pragma once
#include "engine/core/Component.h"
#include "engine/ui/LayoutController.h"

namespace Engine {

// Sizes its own rectangle to its minimum or preferred size along each axis it fits.
class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class Fit { None, Minimum, Preferred };

    Fit GetFit(Axis axis) const { return _fit[int(axis)]; }
    void SetFit(Axis axis, Fit fit);

    void ApplyLayout(Axis axis) override;
    bool ControlsSelf() const override { return true; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Fit _fit[2] = {Fit::None, Fit::None};
};

} // namespace Engine
