/*
 * Takes part in layout while enabled and, when an axis is applied, resizes its own rectangle to
 * the minimum or preferred size measured for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutSizes.h"
#include "engine/ui/LayoutUpdater.h"

namespace Engine {

void ContentSizeFitter::SetFit(Axis axis, Fit fit) {
    _fit[int(axis)] = fit;
    LayoutUpdater::Invalidate(GetSceneObject());
}

void ContentSizeFitter::ApplyLayout(Axis axis) {
    RectTransform* rect = RectTransform::Of(GetSceneObject());
    const Fit fit = _fit[int(axis)];
    // An axis set to None keeps its present size, so switching a fit off does not restore an
    // earlier one.
    if (!rect || fit == Fit::None) return;
    rect->SetSizeAlong(axis, fit == Fit::Minimum ? LayoutSizes::Min(*rect, axis)
                                                 : LayoutSizes::Preferred(*rect, axis));
}

void ContentSizeFitter::OnEnable() { LayoutUpdater::Join(*this, nullptr, this); }

void ContentSizeFitter::OnDisable() { LayoutUpdater::Leave(*this, nullptr, this); }

} // namespace Engine
