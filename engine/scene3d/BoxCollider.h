#pragma once
#include "engine/core/Component.h"
#include "engine/scene3d/Ray.h"

#include <optional>

namespace Engine {

// A box in its object's local space that rays and the pointer can hit.
class BoxCollider : public Component {
public:
    Vector3 GetCenter() const { return _center; }
    void SetCenter(Vector3 center) { _center = center; }
    Vector3 GetSize() const { return _size; }
    void SetSize(Vector3 size) { _size = size; }

    // World distance along the ray to the first point of the box, if the ray meets it.
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector3 _center;
    Vector3 _size{1, 1, 1};
};

} // namespace Engine
