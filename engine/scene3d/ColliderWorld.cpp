/*
 * Keeps weak references to the enabled box colliders and asks them in turn for the nearest hit of
 * a ray.
 */
#include "engine/scene3d/ColliderWorld.h"

#include "engine/scene3d/BoxCollider.h"

namespace Engine {

void ColliderWorld::Add(BoxCollider& collider) {
    // Keeps a collider from being listed twice.
    Remove(collider);
    _colliders.emplace_back(&collider);
}

void ColliderWorld::Remove(BoxCollider& collider) {
    std::erase_if(_colliders, [&](const WeakRef<BoxCollider>& c) { return !c || c.Get() == &collider; });
}

ColliderWorld::Hit ColliderWorld::Raycast(const Ray& ray, float maxDistance) const {
    // A miss leaves `collider` null. Test that rather than the distance, which is also 0 for a ray
    // starting inside a box.
    Hit best;
    for (const auto& ref : _colliders) {
        BoxCollider* collider = ref.Get();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        // The strict comparison lets the collider enabled earlier win at equal distances.
        if (auto d = collider->Raycast(ray, maxDistance); d && (!best.collider || *d < best.distance))
            best = {collider, *d};
    }
    return best;
}

} // namespace Engine
