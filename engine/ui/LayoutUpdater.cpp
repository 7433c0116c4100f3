/*
 * Finds which layout a change affects and runs the layout passes over a subtree. Components join
 * or leave through their rectangle, which then marks the outermost connected layout with the UI
 * system. A rebuild lists the active objects once and walks that list backwards for inputs and
 * forwards for placement, on one axis after the other.
 */
#include "engine/ui/LayoutUpdater.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSizeSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <vector>

namespace Engine {

static bool HasController(const RectTransform& rect) { return !rect.GetLayoutControllers().empty(); }

void LayoutUpdater::Invalidate(RectTransform& rect) {
    UiSystem* ui = UiSystem::Current();
    // Changes made during a rebuild are not marked, so rectangles moved by controllers do not ask
    // for another layout.
    if (!ui || ui->IsRebuilding()) return;
    RectTransform* root = HasController(rect) ? &rect : nullptr;
    // Climbs only through an unbroken chain of controllers: a parent without one ends the search,
    // even if a group sits further up. With no controller found, nothing is marked.
    for (RectTransform* p = rect.GetParentRect(); p && HasController(*p); p = p->GetParentRect()) root = p;
    if (root) ui->MarkLayoutDirty(*root);
}

void LayoutUpdater::Invalidate(const SceneObject& object) {
    if (RectTransform* rect = RectTransform::Of(object)) Invalidate(*rect);
}

void LayoutUpdater::Join(Component& component, LayoutSizeSource* source, LayoutController* controller) {
    RectTransform* rect = RectTransform::Of(component.GetSceneObject());
    if (!rect) return;
    rect->AddLayoutParts(source, controller);
    Invalidate(*rect);
}

void LayoutUpdater::Leave(Component& component, LayoutSizeSource* source, LayoutController* controller) {
    RectTransform* rect = RectTransform::Of(component.GetSceneObject());
    if (!rect) return;
    // Removed first, so the leaving controller no longer counts in the search for the outermost
    // layout.
    rect->RemoveLayoutParts(source, controller);
    Invalidate(*rect);
}

// Lists parents before their children. An inactive object, or one without a rectangle, cuts off
// its whole subtree.
static void Collect(SceneObject& object, std::vector<SceneObject*>& out) {
    if (!object.IsActiveSelf() || !RectTransform::Of(object)) return;
    out.push_back(&object);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Collect(object.GetChild(i), out);
}

void LayoutUpdater::RebuildNow(RectTransform& rect) {
    std::vector<SceneObject*> objects;
    Collect(rect.GetSceneObject(), objects);
    UiSystem* ui = UiSystem::Current();
    if (ui) ui->BeginRebuild();
    // Horizontal placement is finished before vertical inputs are computed, so a height may depend
    // on the final width.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        // The reversed list puts children first, so a group's totals can build on those of the
        // groups inside it.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            for (LayoutSizeSource* source : RectTransform::Of(**it)->GetLayoutSources())
                source->ComputeLayoutInput(axis);
        for (SceneObject* object : objects) {
            // Copied: a controller may enable or disable another while it runs.
            const std::vector<LayoutController*> controllers =
                RectTransform::Of(*object)->GetLayoutControllers();
            for (LayoutController* controller : controllers) controller->ApplyLayout(axis);
        }
    }
    if (ui) ui->EndRebuild();
}

} // namespace Engine
