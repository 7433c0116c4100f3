#include "engine/render/Mesh.h"

#include <algorithm>

namespace Engine {

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    const float w = width / 2, h = height / 2;
    mesh->positions = {{-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}};
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

bool Mesh::IsValid() const {
    return uvs.size() == positions.size() && indices.size() % 3 == 0 &&
           std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

} // namespace Engine
