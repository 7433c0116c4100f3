/*
 * Builds ready-made quad and box meshes and checks that a mesh's arrays agree with each other.
 * Both builders lay out four corners per face and split them into two triangles along the same
 * diagonal.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float w = width / 2, h = height / 2;
    mesh->positions = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    // Corners run from the top left, and v is 0 at the top to match the texture's rows.
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box(Vector3 size) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two axes across it.
    const Vector3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                 {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                                 {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& [n, u, v] : faces) {
        // Faces share no vertices, as each corner needs its own face's normal: 24 vertices and 36
        // indices in all.
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        for (const auto& [a, b] : {std::pair{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}}) {
            // A corner of the cube from -1 to 1, then scaled by half the size. On the +x face, a =
            // -1 and b = 1 give (1, 1, -1) with uv (0, 0); for size (2, 4, 6) it lands at (1, 2,
            // -3).
            const Vector3 p = n + u * a + v * b;
            mesh->positions.push_back(Vector3::Scale(p, h));
            mesh->normals.push_back(n);
            mesh->uvs.push_back({(a + 1) / 2, (1 - b) / 2});
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
    }
    return mesh;
}

bool Mesh::IsValid() const {
    // An empty mesh passes too.
    return uvs.size() == positions.size() && (normals.empty() || normals.size() == positions.size()) &&
           indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

} // namespace Engine
