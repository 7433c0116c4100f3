/*
 * Reads a binary glTF model into shared meshes, materials and a flat list of nodes, then builds
 * scene objects from that list as often as asked. Load lets tinygltf parse the file while
 * LoadImage collects the decoded pictures in an ImageSink; materials are read next, then meshes,
 * then nodes, since each stage checks its indices against an earlier one. Meshes reach their bytes
 * through Elements, which checks the ranges, and At, which relies on those checks. Build walks the
 * nodes from the roots and changes nothing in the model, so instances share its meshes.
 */
#include "engine/bundles/GltfModel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/Texture.h"
#include "engine/render/MeshRenderer.h"

#include <tiny_gltf.h>

#include <cstring>
#include <fmt/format.h>

namespace Engine::Bundles {

namespace {

// Pictures are held at most at this size on a phone; larger ones are scaled down as they are decoded.
constexpr int MaxTextureSide = 2048;
// Roots are built at depth 0 and depth 64 is still built, so a chain of nodes shows at most 65
// levels; what lies deeper is left out without a message.
constexpr int MaxNodeDepth = 64;

// Reaches LoadImage as tinygltf's user pointer, so it must outlive the parsing. ReadMaterial takes
// the textures from it afterwards.
struct ImageSink {
    std::string model;
    std::vector<std::shared_ptr<Texture>> textures; // by image index
    std::vector<std::string> warnings;
};

// Decodes through the engine's decoder (its limits hold), keeping the result aside; a picture that cannot
// be had becomes a placeholder and a warning instead of failing the model.
bool LoadImage(tinygltf::Image* image, const int index, std::string*, std::string*, int, int,
               const unsigned char* bytes, int size, void* user) {
    auto& sink = *static_cast<ImageSink*>(user);
    // Grows the list to fit the index, whatever order the pictures come in: index 2 on an empty
    // list makes three entries, the first two null until they are filled.
    if (sink.textures.size() <= static_cast<std::size_t>(index))
        sink.textures.resize(static_cast<std::size_t>(index) + 1);
    const std::string name = fmt::format("{} picture {}", sink.model, image ? image->name : std::string());
    // An empty picture is turned into a failed result here, so it takes the same placeholder path
    // as one the decoder refuses.
    auto decoded = size > 0 ? ImageDecoder::Decode(std::span(bytes, static_cast<std::size_t>(size)), name,
                                                   {MaxTextureSide, MaxTextureSide})
                            : ImageDecoder::Decoded(Fail("the picture is empty"));
    if (decoded) {
        sink.textures[static_cast<std::size_t>(index)] = std::move(decoded).Value();
    } else {
        sink.warnings.push_back(fmt::format("{}: {}", name, decoded.ErrorText()));
        sink.textures[static_cast<std::size_t>(index)] = Texture::Placeholder(name);
    }
    // Reports success even for a broken picture, because false would make tinygltf fail the whole
    // model.
    return true;
}

// Gives 0 for a component type that is not read here, such as the signed integers; Elements uses
// that to refuse them as indices.
int ComponentBytes(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    default:
        return 0;
    }
}

// The bytes of an accessor's elements, checked to lie inside its view and the view inside its buffer.
struct View {
    // Points into the model's buffer without owning it, so a view is usable only while the
    // tinygltf model lives and its buffers stay unchanged.
    const unsigned char* data = nullptr;
    std::size_t stride = 0, count = 0;
};

// Follows the chain from accessor to buffer view to buffer, checking each index before it is used,
// and fails with a message at the first link that does not hold. On success, At may read any
// element below `count`.
Result<View> Elements(const tinygltf::Model& model, int accessorIndex, int type, int componentType) {
    if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model.accessors.size())
        return Fail("accessor {} does not exist", accessorIndex);
    const tinygltf::Accessor& a = model.accessors[static_cast<std::size_t>(accessorIndex)];
    // A sparse accessor keeps some of its values in a separate place, which reading by stride
    // would miss.
    if (a.sparse.isSparse) return Fail("accessor {} is sparse", accessorIndex);
    // Indices (asked with no component type) are any unsigned integer; other data must be of the type asked.
    const bool fitting = componentType != 0 ? a.componentType == componentType
                                            : a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT &&
                                                  ComponentBytes(a.componentType) != 0;
    if (a.type != type || !fitting) return Fail("accessor {} has an unexpected element type", accessorIndex);
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model.bufferViews.size())
        return Fail("accessor {} has no buffer view", accessorIndex);
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size())
        return Fail("buffer view {} has no buffer", a.bufferView);
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // Component size times component count: a VEC3 of floats takes 4 * 3 = 12 bytes.
    const std::size_t elementBytes =
        static_cast<std::size_t>(ComponentBytes(a.componentType)) *
        static_cast<std::size_t>(tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(type)));
    // A stride of 0 in the file means that the elements are tightly packed.
    const std::size_t stride = view.byteStride ? view.byteStride : elementBytes;
    if (stride < elementBytes)
        return Fail("buffer view {} has a stride shorter than its elements", a.bufferView);
    // The offset is compared first, so the subtraction cannot wrap below zero; adding offset and
    // length instead could overflow and pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        return Fail("buffer view {} reaches past its buffer", a.bufferView);
    // Must come before the range calculation, where `count - 1` would wrap around for an empty
    // accessor.
    if (a.count == 0) return View{buffer.data(), stride, 0};
    // The last element needs only its own bytes, not a full stride. With offset 12, stride 32,
    // three elements and 12 bytes each, this gives 12 + 64 + 12 = 88, so a view of 88 bytes is
    // enough although 3 * 32 is 96.
    const std::size_t needed = a.byteOffset + stride * (a.count - 1) + elementBytes;
    if (a.byteOffset > view.byteLength || needed > view.byteLength || (a.count - 1) > SIZE_MAX / stride)
        return Fail("accessor {} reaches past its buffer view", accessorIndex);
    return View{buffer.data() + view.byteOffset + a.byteOffset, stride, a.count};
}

// Copies the bytes instead of casting the pointer, as the address need not be aligned for T. With
// stride 12, component 1 of element 2 as a float starts at byte 12 * 2 + 4 = 28. There is no
// bounds check here: `i` must be below the view's count and T must match the checked component
// type.
template <class T> T At(const View& v, std::size_t i, std::size_t component = 0) {
    T value;
    std::memcpy(&value, v.data + v.stride * i + component * sizeof(T), sizeof(T));
    return value;
}

// Positions set the vertex count, and the other attributes must match it. An attribute that is
// present but unreadable fails the primitive; only an absent one is filled in or left empty.
Result<std::shared_ptr<Mesh>> ReadPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& p) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) return Fail("only triangles are drawn");
    const auto position = p.attributes.find("POSITION");
    if (position == p.attributes.end()) return Fail("a primitive has no positions");
    auto positions = Elements(model, position->second, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
    if (!positions) return std::move(positions).TakeError();
    auto mesh = std::make_shared<Mesh>();
    const std::size_t count = positions->count;
    mesh->positions.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        mesh->positions[i] = {At<float>(*positions, i, 0), At<float>(*positions, i, 1),
                              At<float>(*positions, i, 2)};
    // Gives each vertex a coordinate even when the file has none, so the list is as long as the
    // positions.
    mesh->uvs.assign(count, {0, 0});
    if (const auto uv = p.attributes.find("TEXCOORD_0"); uv != p.attributes.end()) {
        auto uvs = Elements(model, uv->second, TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT);
        if (!uvs) return std::move(uvs).TakeError();
        // The loop below runs to the position count, so a shorter list would be read past its end.
        if (uvs->count != count) return Fail("texture coordinates and positions differ in number");
        for (std::size_t i = 0; i < count; ++i) mesh->uvs[i] = {At<float>(*uvs, i, 0), At<float>(*uvs, i, 1)};
    }
    // Without this attribute the mesh's normals stay empty; none are computed here.
    if (const auto normal = p.attributes.find("NORMAL"); normal != p.attributes.end()) {
        auto normals = Elements(model, normal->second, TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT);
        if (!normals) return std::move(normals).TakeError();
        if (normals->count != count) return Fail("normals and positions differ in number");
        mesh->normals.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            mesh->normals[i] = {At<float>(*normals, i, 0), At<float>(*normals, i, 1),
                                At<float>(*normals, i, 2)};
    }
    if (p.indices >= 0) {
        auto indices = Elements(model, p.indices, TINYGLTF_TYPE_SCALAR, 0);
        if (!indices) return std::move(indices).TakeError();
        // Elements has let through only unsigned types, so what is neither one nor two bytes wide
        // below must be four.
        const int type = model.accessors[static_cast<std::size_t>(p.indices)].componentType;
        mesh->indices.resize(indices->count);
        for (std::size_t i = 0; i < indices->count; ++i)
            mesh->indices[i] = type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? At<std::uint8_t>(*indices, i)
                               : type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT
                                   ? At<std::uint16_t>(*indices, i)
                                   : At<std::uint32_t>(*indices, i);
    } else {
        // Without indices the vertices are used in order, three to a triangle: six vertices give 0
        // to 5, two triangles.
        mesh->indices.resize(count);
        for (std::size_t i = 0; i < count; ++i) mesh->indices[i] = static_cast<std::uint32_t>(i);
    }
    // Checked after both ways of filling the indices, since a file can name a vertex that does not
    // exist, and a vertex count such as 4 leaves a partial triangle in either case.
    if (!mesh->IsValid()) return Fail("a primitive has indices outside its vertices or a partial triangle");
    return mesh;
}

// The pictures must have been collected before this runs. An index that leads nowhere leaves the
// material without a texture and does not fail the model.
std::shared_ptr<Material> ReadMaterial(const tinygltf::Model& model, const tinygltf::Material& m,
                                       const ImageSink& images) {
    auto material = std::make_shared<Material>(Material::Shader::Lit);
    const auto& pbr = m.pbrMetallicRoughness;
    const auto& f = pbr.baseColorFactor;
    // An opaque material ignores the alpha of its factor, as glTF asks: a factor alpha of 0.3 with
    // mode OPAQUE still gives 1.
    material->SetColor("color",
                       Color(static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                             m.alphaMode == "OPAQUE" ? 1.0f : static_cast<float>(f[3])));
    material->SetFloat("metallic", static_cast<float>(pbr.metallicFactor));
    material->SetFloat("roughness", static_cast<float>(pbr.roughnessFactor));
    // The index names a texture, not a picture. The texture's `source` gives the picture, which is
    // the index used in the sink, so both steps are range checked.
    const int texture = pbr.baseColorTexture.index;
    if (texture >= 0 && static_cast<std::size_t>(texture) < model.textures.size()) {
        const int source = model.textures[static_cast<std::size_t>(texture)].source;
        if (source >= 0 && static_cast<std::size_t>(source) < images.textures.size())
            material->SetTexture(images.textures[static_cast<std::size_t>(source)]);
    }
    return material;
}

// tinygltf leaves the list empty when the node does not give the value, and the fallback then
// stands in: zero for a position, one for a scale.
Vector3 ToVector(const std::vector<double>& v, Vector3 fallback) {
    return v.size() == 3
               ? Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]))
               : fallback;
}

} // namespace

Result<std::shared_ptr<const GltfModel>> GltfModel::Load(std::string_view glb, std::string name) {
    // The header of a binary glTF file is 12 bytes long and begins with these four letters, so
    // other data is refused before the parser sees it.
    if (glb.size() < 12 || glb.substr(0, 4) != "glTF") return Fail("{} is not a binary glTF model", name);
    tinygltf::TinyGLTF loader;
    ImageSink images{name, {}, {}};
    loader.SetImageLoader(LoadImage, &images);
    tinygltf::Model model;
    std::string error, warning;
    bool loaded = false;
    // Turns an exception from the parser into the same failure as a false return; `loaded` is then
    // still false.
    try {
        loaded = loader.LoadBinaryFromMemory(&model, &error, &warning,
                                             reinterpret_cast<const unsigned char*>(glb.data()),
                                             static_cast<unsigned int>(glb.size()));
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!loaded) return Fail("{} cannot be read: {}", name, error.empty() ? "broken model" : error);

    auto result = std::make_shared<GltfModel>();
    // Only the warnings are moved out; the sink's textures are still needed for the materials
    // below.
    result->_warnings = std::move(images.warnings);
    // Keeps the file's order, so a primitive's material index fits this list directly. It must be
    // filled before the meshes, which check their index against its size.
    for (const tinygltf::Material& m : model.materials)
        result->_materials.push_back({m.name, ReadMaterial(model, m, images)});
    for (const tinygltf::Mesh& m : model.meshes) {
        std::vector<Primitive> primitives;
        for (const tinygltf::Primitive& p : m.primitives) {
            auto mesh = ReadPrimitive(model, p);
            // Unlike a broken picture, one unreadable primitive refuses the whole model.
            if (!mesh) return Fail("{}: mesh \"{}\": {}", name, m.name, mesh.ErrorText());
            const bool known =
                p.material >= 0 && static_cast<std::size_t>(p.material) < result->_materials.size();
            primitives.push_back({std::move(mesh).Value(), known ? p.material : -1});
        }
        result->_meshes.push_back(std::move(primitives));
    }
    // Each node is kept, even one without a mesh, so that the file's indices for children and
    // roots stay valid in this list.
    for (const tinygltf::Node& n : model.nodes) {
        Node node;
        node.name = n.name;
        node.mesh = n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < result->_meshes.size() ? n.mesh : -1;
        node.position = ToVector(n.translation, {});
        node.scale = ToVector(n.scale, {1, 1, 1});
        // Otherwise the rotation stays the identity that Node starts with.
        if (n.rotation.size() == 4)
            node.rotation = {static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                             static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3])};
        // Compared with the file's node count, not with `_nodes`, which is still growing: node 0
        // may name node 5 as its child before node 5 has been added.
        for (int child : n.children)
            if (child >= 0 && static_cast<std::size_t>(child) < model.nodes.size())
                node.children.push_back(child);
        result->_nodes.push_back(std::move(node));
    }
    // A file that names no default scene shows its first one.
    const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<std::size_t>(scene) < model.scenes.size())
        for (int root : model.scenes[static_cast<std::size_t>(scene)].nodes)
            if (root >= 0 && static_cast<std::size_t>(root) < result->_nodes.size())
                result->_roots.push_back(root);
    // Also reached when the scene does not exist or all its root indices were out of range.
    if (result->_roots.empty()) return Fail("{} has no scene to show", name);
    result->_default = std::make_shared<Material>(Material::Shader::Lit);
    result->_default->SetColor("color", Color(0.8f, 0.8f, 0.8f));
    return std::shared_ptr<const GltfModel>(std::move(result));
}

// Calls `materialFor` once for each primitive built, with -1 when it has no known material. The
// function must not be empty, but it may return null to get the model's default.
void GltfModel::Build(SceneObject& parent,
                      const std::function<std::shared_ptr<Material>(int)>& materialFor) const {
    for (int root : _roots) BuildNode(root, parent, materialFor, 0);
}

// Creates the object for one node, gives it its local placement and renderers, then goes on to the
// children with this object as their parent. `index` must be valid, which Load ensures for roots
// and children.
void GltfModel::BuildNode(int index, SceneObject& parent,
                          const std::function<std::shared_ptr<Material>(int)>& materialFor, int depth) const {
    // A node that is its own ancestor would never end; depth stops it.
    if (depth > MaxNodeDepth) return;
    const Node& node = _nodes[static_cast<std::size_t>(index)];
    SceneObject& object = SceneObject::Create(node.name.empty() ? "node" : node.name, &parent);
    Transform& t = object.GetTransform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    if (node.mesh >= 0) {
        const auto& primitives = _meshes[static_cast<std::size_t>(node.mesh)];
        for (std::size_t i = 0; i < primitives.size(); ++i) {
            // A single primitive is drawn by the node's own object. With more, each gets a child
            // object: a node "body" with two primitives gets "body_0" and "body_1".
            SceneObject& holder =
                primitives.size() == 1
                    ? object
                    : SceneObject::Create(fmt::format("{}_{}", object.GetName(), i), &object);
            auto& renderer = holder.AddComponent<MeshRenderer>();
            renderer.SetMesh(primitives[i].mesh);
            auto material = materialFor(primitives[i].material);
            // The default is one material shared by all instances of the model, so a change to it
            // shows in each of them.
            renderer.SetMaterial(material ? std::move(material) : _default);
        }
    }
    for (int child : node.children) BuildNode(child, object, materialFor, depth + 1);
}

} // namespace Engine::Bundles
