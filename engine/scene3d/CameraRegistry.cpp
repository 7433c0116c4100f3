/*
 * Tracks enabled cameras by weak reference and picks the active one by scanning them in order of
 * enabling.
 */
#include "engine/scene3d/CameraRegistry.h"

#include "engine/scene3d/Camera.h"

namespace Engine {

void CameraRegistry::Add(Camera& camera) {
    // Removing first prevents duplicates and moves a camera enabled again to the end, which
    // GetActive's `>=` turns into winning a tie.
    Remove(camera);
    _cameras.emplace_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) {
    // References to destroyed cameras are cleared out on the same pass.
    std::erase_if(_cameras, [&](const WeakRef<Camera>& c) { return !c || c.Get() == &camera; });
}

Camera* CameraRegistry::GetActive() const {
    Camera* best = nullptr;
    for (const auto& ref : _cameras)
        if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled() && !c->GetTargetTexture() &&
                                   (!best || c->GetDepth() >= best->GetDepth()))
            best = c;
    return best;
}

} // namespace Engine
