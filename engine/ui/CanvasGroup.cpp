/*
 * Combines the canvas groups from an object up to the top of its tree, walking the parents anew on
 * each query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasGroup::SetAlpha(float alpha) {
    // Clamping alone would let NaN through, and it would then spread into each product below.
    if (std::isfinite(alpha)) _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

template <class F> static void ForEachGroup(const SceneObject& object, F f) {
    for (const SceneObject* o = &object; o; o = o->GetParent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->IsEnabled()) f(*group);
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { interactable = interactable && g._interactable; });
    return interactable;
}

bool CanvasGroup::BlocksTouchesAt(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { blocks = blocks && g._blocksTouches; });
    return blocks;
}

} // namespace Engine
