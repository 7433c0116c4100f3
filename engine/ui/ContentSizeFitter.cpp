#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSizes.h"

namespace Engine {

void ContentSizeFitter::SetFit(Axis axis, Fit fit) {
    _fit[int(axis)] = fit;
    LayoutRebuilder::MarkForRebuild(GetSceneObject());
}

void ContentSizeFitter::ApplyLayout(Axis axis) {
    RectTransform* rect = RectTransform::Of(GetSceneObject());
    const Fit fit = _fit[int(axis)];
    if (!rect || fit == Fit::Unconstrained) return;
    rect->SetSizeWithCurrentAnchors(axis, fit == Fit::MinSize ? LayoutSizes::Min(*rect, axis)
                                                              : LayoutSizes::Preferred(*rect, axis));
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::Join(*this, nullptr, this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Leave(*this, nullptr, this); }

} // namespace Engine
