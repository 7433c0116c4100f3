/*
 * Holds layout sizes set by hand and reports changes to the layout around its object. The setters
 * store a value and then mark that layout through Changed(), while enabling and disabling add and
 * remove the element as a size source.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUpdater.h"

#include <cmath>

namespace Engine {

void LayoutElement::SetIgnoreLayout(bool value) {
    _ignoreLayout = value;
    Changed();
}

void LayoutElement::SetMinSize(Axis axis, float value) { Set(_min, axis, value); }
void LayoutElement::SetPreferredSize(Axis axis, float value) { Set(_preferred, axis, value); }
void LayoutElement::SetFlexibleSize(Axis axis, float value) { Set(_flexible, axis, value); }

void LayoutElement::SetLayoutPriority(int priority) {
    _priority = priority;
    Changed();
}

void LayoutElement::Set(float (&sizes)[2], Axis axis, float value) {
    // NaN leaves the old size in place; a negative value goes through, since that unsets the size.
    if (std::isnan(value)) return;
    sizes[int(axis)] = value;
    Changed();
}

void LayoutElement::OnEnable() { LayoutUpdater::Join(*this, this, nullptr); }

void LayoutElement::OnDisable() {
    LayoutUpdater::Leave(*this, this, nullptr);
    // The parent's layout changes too when an ignored element comes back.
    Changed();
}

void LayoutElement::Changed() { LayoutUpdater::Invalidate(GetSceneObject()); }

} // namespace Engine
