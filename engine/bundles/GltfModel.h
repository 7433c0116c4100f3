#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Result.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Engine::Bundles {

// A glTF 2.0 binary model (.glb) turned into the engine's meshes and lit materials, once, so that each
// instance shares them. Triangles only; positions, normals and first texture coordinates as floats; indices
// of any unsigned size. Every accessor is checked against its buffer before a byte of it is read.
class GltfModel {
public:
    struct Primitive {
        std::shared_ptr<Mesh> mesh;
        int material = -1; // index in materials(); -1: the model's default
    };
    struct Node {
        std::string name;
        Vector3 position, scale{1, 1, 1};
        Quaternion rotation = Quaternion::Identity();
        int mesh = -1;
        std::vector<int> children;
    };
    struct NamedMaterial {
        std::string name;
        std::shared_ptr<Material> material;
    };

    // `name` is for messages. Broken pictures inside the model become placeholders with a warning; a
    // model that cannot be read at all is refused.
    static Result<std::shared_ptr<const GltfModel>> Load(std::string_view glb, std::string name);

    const std::vector<std::vector<Primitive>>& Meshes() const { return _meshes; }
    const std::vector<Node>& Nodes() const { return _nodes; }
    const std::vector<NamedMaterial>& Materials() const { return _materials; }
    const std::vector<int>& Roots() const { return _roots; }
    const std::vector<std::string>& Warnings() const { return _warnings; }

    // Builds the default scene's nodes under `parent`, each mesh drawn with `materialFor(index)` (a copy per
    // instance when the caller wants to change it).
    void Build(SceneObject& parent,
               const std::function<std::shared_ptr<Material>(int index)>& materialFor) const;

private:
    std::vector<std::vector<Primitive>> _meshes;
    std::vector<Node> _nodes;
    std::vector<NamedMaterial> _materials;
    std::vector<int> _roots;
    std::vector<std::string> _warnings;
    std::shared_ptr<Material> _default;
    void BuildNode(int index, SceneObject& parent,
                   const std::function<std::shared_ptr<Material>(int index)>& materialFor, int depth) const;
};

} // namespace Engine::Bundles
