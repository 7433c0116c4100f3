#pragma once
#include "engine/core/Result.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Color.h"

#include <string>
#include <vector>

namespace Engine::Bundles {

// Writes meshes as a glTF 2.0 binary model (.glb): one node per part, each with its own material.
class GltfWriter {
public:
    struct Part {
        std::string name;
        Mesh mesh;
        std::string materialName;
        Color color;
        float metallic = 0, roughness = 0.5f;
    };

    static Result<std::string> WriteGlb(const std::vector<Part>& parts);
};

} // namespace Engine::Bundles
