/*
 * Turns the tracker's calls into events and into the visibility of what lies below the target.
 * Content starts hidden, is shown after the found listeners have run, and is hidden before the
 * lost listeners run.
 */
#include "app/arcontent/TargetContent/TargetEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/ui/Canvas.h"

namespace ArContent {

void TargetEvents::OnCreate() { ShowContent(false); }

void TargetEvents::OnTrackingFound() {
    // Set before the listeners run, so one that asks IsTracked gets the new state.
    _tracked = true;
    if (onTargetFound) onTargetFound->Invoke();
    // After the listeners, so that content they made in answer is shown too.
    ShowContent(true);
}

void TargetEvents::OnTrackingLost() {
    _tracked = false;
    ShowContent(false);
    if (onTargetLost) onTargetLost->Invoke();
}

void TargetEvents::ShowContent(bool shown) const {
    for (auto* renderer : GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true))
        renderer->SetEnabled(shown);
    // Colliders are switched along with the renderers, so that hidden content takes no taps.
    for (auto* collider : GetSceneObject().GetComponentsInChildren<Engine::BoxCollider>(true))
        collider->SetEnabled(shown);
    for (auto* canvas : GetSceneObject().GetComponentsInChildren<Engine::Canvas>(true))
        canvas->SetEnabled(shown);
}

} // namespace ArContent
