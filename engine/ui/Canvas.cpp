/*
 * Places a canvas among nested ones by climbing the scene tree from one enclosing canvas to the
 * next, and keeps it registered with the UI system, when there is one, from creation to
 * destruction. Nothing found on the climb is cached, so a reparented canvas answers correctly on
 * the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

#include <cmath>

namespace Engine {

Canvas& Canvas::GetRootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->FindParentCanvas()) canvas = parent;
    return *canvas;
}

const Canvas& Canvas::GetSortingCanvas() const {
    const Canvas* canvas = this;
    // Without an override the climb ends at the root: order 5 nested under a root of order 2 sorts
    // at 2.
    while (!canvas->_overrideSorting) {
        const Canvas* parent = canvas->FindParentCanvas();
        if (!parent) break;
        canvas = parent;
    }
    return *canvas;
}

bool Canvas::IsVisible() const {
    if (!GetSceneObject().IsActiveInHierarchy()) return false;
    for (const Canvas* canvas = this; canvas; canvas = canvas->FindParentCanvas())
        if (!canvas->IsEnabled()) return false;
    return true;
}

void Canvas::SetScaleFactor(float scale) {
    if (std::isfinite(scale) && scale > 0) _scaleFactor = scale;
}

void Canvas::OnCreate() {
    if (UiSystem* ui = UiSystem::Current()) {
        ui->RegisterCanvas(*this);
        // A screen built after the frame's layout phase still covers the screen when first read.
        if (IsRootCanvas()) ui->UpdateNow();
    }
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Current()) ui->UnregisterCanvas(*this);
}

Canvas* Canvas::Of(const SceneObject& object) { return object.GetComponentInParent<Canvas>(); }

Canvas* Canvas::FindParentCanvas() const {
    // The search starts at the parent because Of also looks at the object itself; starting here
    // would return this canvas and the loops above would never end.
    const SceneObject* parent = GetSceneObject().GetParent();
    return parent ? Of(*parent) : nullptr;
}

} // namespace Engine
