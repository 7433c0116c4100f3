/*
 * Holds a camera's view settings, turns screen points into world rays and enters the camera in the
 * runtime's CameraRegistry while it is enabled. The registry, not the camera, decides which one is
 * active.
 */
#include "engine/scene3d/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/CameraLens.h"
#include "engine/scene3d/CameraRegistry.h"

#include <cmath>

namespace Engine {

void Camera::SetFieldOfView(float degrees) {
    // A rejected value leaves the old one in place. The open range keeps the tangent in
    // ScreenPointToRay positive and finite.
    if (std::isfinite(degrees) && degrees > 0 && degrees < 180) _fieldOfView = degrees;
}

void Camera::SetNearClip(float value) {
    if (std::isfinite(value) && value > 0) _near = value;
}

void Camera::SetFarClip(float value) {
    if (std::isfinite(value) && value > 0) _far = value;
}

Ray Camera::ScreenPointToRay(Vector2 screen, Vector2 screenSize) const {
    // A size of zero or less counts as 1, so the divisions below stay defined.
    const float w = screenSize.x > 0 ? screenSize.x : 1, h = screenSize.y > 0 ? screenSize.y : 1;
    // The renderer's projection undone: the field of view's, or the real lens's when there is one.
    const float f = 1 / std::tan(_fieldOfView * 3.14159265358979f / 360.0f);
    CameraLens::Projection p{f * h / w, f, 0, 0};
    // A lens that is disabled or has no intrinsics yet leaves the field of view in charge.
    if (const CameraLens* lens = GetComponent<CameraLens>(); lens && lens->IsEnabled() && lens->IsValid())
        p = lens->ProjectionFor(w, h);
    // The point at depth 1 that projects to this pixel. With 90 degrees on a 200 x 100 screen, f
    // is 1 and scaleX 0.5, so pixel (200, 50) gives (2, 0, 1).
    const Vector3 local{(2 * screen.x / w - 1 - p.offsetX) / p.scaleX,
                        (2 * screen.y / h - 1 - p.offsetY) / p.scaleY, 1};
    const Transform& t = GetTransform();
    const Vector3 direction = t.GetRotation().Rotate(local);
    // The ray starts at the camera's position, not on the near plane, so distances along it count
    // from there.
    return {t.GetPosition(), direction / direction.Length()};
}

Camera* Camera::GetActive() {
    Runtime* runtime = Runtime::CurrentOrNull();
    // Without a runtime there is no active camera, so callers must expect null.
    return runtime ? runtime->Service<CameraRegistry>().GetActive() : nullptr;
}

void Camera::OnEnable() { Runtime::Current().Service<CameraRegistry>().Add(*this); }

void Camera::OnDisable() { Runtime::Current().Service<CameraRegistry>().Remove(*this); }

} // namespace Engine
