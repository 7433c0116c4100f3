#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Triangles in the object's local space, with texture coordinates (v downwards, like the texture's rows).
class Mesh {
public:
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;

    // A width x height rectangle in the x-y plane, centred on the origin, facing -z (towards a camera
    // that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width, float height);
    // Indices inside the vertex list and one uv per position.
    bool IsValid() const;
};

} // namespace Engine
