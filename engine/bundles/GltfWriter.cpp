/*
 * Packs a list of parts into one binary glTF file held in a string. For each part the vertex and
 * index data are appended to a single buffer, each block described by a view and an accessor, and
 * a material, a mesh and a node are added that refer to one another by index. The scene collects
 * the nodes, and tinygltf writes the whole model at the end. The first part without a usable mesh
 * fails the call, so no partial file is returned.
 */
#include "engine/bundles/GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <sstream>

namespace Engine::Bundles {

namespace {

// Appends bytes to the single buffer, 4-byte aligned, as a view; gives the view's index.
int AddView(tinygltf::Model& model, const void* data, std::size_t bytes, int target) {
    auto& buffer = model.buffers[0].data;
    while (buffer.size() % 4) buffer.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Taken after the padding and before the bytes are added, so it marks where this block starts.
    // After 36 bytes of positions and 24 of texture coordinates, the next view starts at 60.
    view.byteOffset = buffer.size();
    view.byteLength = bytes;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    buffer.insert(buffer.end(), p, p + bytes);
    model.bufferViews.push_back(view);
    return static_cast<int>(model.bufferViews.size()) - 1;
}

// Describes a whole view as `count` elements from its first byte. Gives an index, not a reference,
// because adding a later accessor may move the list.
int AddAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
    tinygltf::Accessor accessor;
    accessor.bufferView = view;
    accessor.componentType = componentType;
    accessor.type = type;
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
}

} // namespace

Result<std::string> GltfWriter::WriteGlb(const std::vector<Part>& parts) {
    tinygltf::Model model;
    model.asset.version = "2.0";
    model.asset.generator = "zev21-bundle";
    // AddView writes to buffer 0, so it must exist before the first part.
    model.buffers.emplace_back();
    tinygltf::Scene scene;
    for (const Part& part : parts) {
        const Mesh& mesh = part.mesh;
        // The bounds below start from the first position, so an empty mesh has to be refused here.
        if (!mesh.IsValid() || mesh.positions.empty())
            return Fail("part \"{}\" has no valid mesh", part.name);
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        // The vectors are copied as raw memory and no stride is set, so Vector3 must be exactly
        // three packed floats, and Vector2 two, for the accessors to describe them rightly.
        const int positions =
            AddAccessor(model,
                        AddView(model, mesh.positions.data(), mesh.positions.size() * sizeof(Vector3),
                                TINYGLTF_TARGET_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, mesh.positions.size());
        // Readers want the bounds of positions.
        Vector3 lo = mesh.positions[0], hi = mesh.positions[0];
        // Works on each axis by itself, so the corners need not be vertices: (0, 2, 0) and (1, -1,
        // 0) give (0, -1, 0) and (1, 2, 0).
        for (const Vector3& p : mesh.positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        model.accessors[static_cast<std::size_t>(positions)].minValues = {lo.x, lo.y, lo.z};
        model.accessors[static_cast<std::size_t>(positions)].maxValues = {hi.x, hi.y, hi.z};
        primitive.attributes["POSITION"] = positions;
        primitive.attributes["TEXCOORD_0"] = AddAccessor(
            model,
            AddView(model, mesh.uvs.data(), mesh.uvs.size() * sizeof(Vector2), TINYGLTF_TARGET_ARRAY_BUFFER),
            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, mesh.uvs.size());
        // Normals are optional; when the mesh has none, the attribute is left out instead of
        // pointing to an empty view.
        if (!mesh.normals.empty())
            primitive.attributes["NORMAL"] =
                AddAccessor(model,
                            AddView(model, mesh.normals.data(), mesh.normals.size() * sizeof(Vector3),
                                    TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, mesh.normals.size());
        // The indices are written as 32 bits whatever the vertex count, matching the element size
        // of the mesh's own list.
        primitive.indices =
            AddAccessor(model,
                        AddView(model, mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t),
                                TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, mesh.indices.size());

        // Parts do not share materials, even under equal names, so the material's index is the
        // same as the part's.
        tinygltf::Material material;
        material.name = part.materialName;
        material.pbrMetallicRoughness.baseColorFactor = {part.color.r, part.color.g, part.color.b,
                                                         part.color.a};
        material.pbrMetallicRoughness.metallicFactor = part.metallic;
        material.pbrMetallicRoughness.roughnessFactor = part.roughness;
        // Readers ignore alpha in OPAQUE mode, so the mode has to follow the color: 0.5 is written
        // as BLEND and keeps its transparency, 1 as OPAQUE.
        material.alphaMode = part.color.a < 1 ? "BLEND" : "OPAQUE";
        material.doubleSided = true;
        model.materials.push_back(material);
        primitive.material = static_cast<int>(model.materials.size()) - 1;

        tinygltf::Mesh gltfMesh;
        gltfMesh.name = part.name;
        gltfMesh.primitives.push_back(primitive);
        model.meshes.push_back(gltfMesh);
        // No placement is set on the node, so the part appears where its vertex positions put it.
        tinygltf::Node node;
        node.name = part.name;
        node.mesh = static_cast<int>(model.meshes.size()) - 1;
        model.nodes.push_back(node);
        scene.nodes.push_back(static_cast<int>(model.nodes.size()) - 1);
    }
    model.scenes.push_back(scene);
    model.defaultScene = 0;
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags turn off indented JSON and turn on the binary form.
    if (!writer.WriteGltfSceneToStream(&model, out, false, true)) return Fail("the model cannot be written");
    return std::move(out).str();
}

} // namespace Engine::Bundles
