#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// Triangles in the object's local space, with texture coordinates (v downwards, like the texture's rows) and,
// for lit materials, one normal per position (none: the lit shader takes the face's own).
class Mesh {
public:
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;

    // A width x height rectangle in the x-y plane, centred on the origin, facing -z (towards a camera
    // that looks along +z).
    static std::shared_ptr<Mesh> Quad(float width, float height);
    // A box of that size centred on the origin, flat-shaded (a stand-in for content that could not be had).
    static std::shared_ptr<Mesh> Box(Vector3 size);
    // Indices inside the vertex list, one uv per position, and no normals or one per position.
    bool IsValid() const;
};

} // namespace Engine
