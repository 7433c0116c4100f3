/*
 * Tests a world ray against a box by moving the ray into the object's local space and intersecting
 * the three axis slabs there. While enabled, the collider is registered with the runtime's
 * ColliderWorld, which calls Raycast on it.
 */
#include "engine/scene3d/BoxCollider.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene3d/ColliderWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    const Transform& t = GetTransform();
    // Distances along the local ray equal world distances: the mapping is affine.
    const Vector3 origin = t.InverseTransformPoint(ray.origin);
    // Left unnormalised on purpose: its length carries the object's scale, which keeps local
    // distances equal to world ones.
    const Vector3 direction = t.InverseTransformPoint(ray.origin + ray.direction) - origin;
    const Vector3 half = Vector3::Scale(_size, {0.5f, 0.5f, 0.5f});
    const float o[3] = {origin.x, origin.y, origin.z}, d[3] = {direction.x, direction.y, direction.z};
    // The absolute half size keeps lo <= hi when a size component is negative.
    const float lo[3] = {_center.x - std::fabs(half.x), _center.y - std::fabs(half.y),
                         _center.z - std::fabs(half.z)};
    const float hi[3] = {_center.x + std::fabs(half.x), _center.y + std::fabs(half.y),
                         _center.z + std::fabs(half.z)};
    // Starting at 0 ignores what lies behind the origin, so a ray that starts inside the box hits
    // at distance 0.
    float enter = 0, exit = maxDistance;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its planes: it misses if it starts outside
        // them, otherwise the axis sets no limit.
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t0 = (lo[i] - o[i]) / d[i], t1 = (hi[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box from the last slab entered to the first one left. For a unit
        // box at the origin and a ray from z = -5 along +z, z gives 4.5 and 5.5, and 4.5 is
        // returned.
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (!(enter <= exit)) return std::nullopt;
    }
    return enter;
}

void BoxCollider::OnEnable() { Runtime::Current().Service<ColliderWorld>().Add(*this); }

void BoxCollider::OnDisable() { Runtime::Current().Service<ColliderWorld>().Remove(*this); }

} // namespace Engine
