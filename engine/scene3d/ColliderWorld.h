#pragma once
#include "engine/core/Object.h"
#include "engine/scene3d/Ray.h"

#include <vector>

namespace Engine {

class BoxCollider;

// The runtime's enabled colliders, for ray casts from the pointer.
class ColliderWorld {
public:
    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    struct Hit {
        BoxCollider* collider = nullptr;
        float distance = 0;
    };
    // The nearest collider the ray meets within `maxDistance`, if any.
    Hit Raycast(const Ray& ray, float maxDistance) const;

private:
    std::vector<WeakRef<BoxCollider>> _colliders;
};

} // namespace Engine
