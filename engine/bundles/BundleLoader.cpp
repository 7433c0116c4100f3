/*
 * Turns a bundle's bytes into a ContentBundle and builds scene objects from it on demand. Load
 * opens the archive, parses the manifest and reads the named files into one Shared state; a
 * failure in the first two steps ends the load, while a bad file only adds to the errors. No
 * object is built then: each template holds a closure that calls BuildNode when it is run, reading
 * from that same Shared state. BuildNode works down the tree, placing each object, giving it its
 * model and components, then its children.
 */
#include "engine/bundles/BundleLoader.h"

#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/ContentBundleShared.h"
#include "engine/bundles/Spin.h"
#include "engine/bundles/VideoScreen.h"
#include "engine/core/Transform.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/BoxCollider.h"

#include <fmt/format.h>

namespace Engine::Bundles {

namespace {

constexpr int MaxTextureSide = 2048;
constexpr float PlaceholderSide = 0.2f;
// A video screen's picture until its player gives the clip's own size.
constexpr int ScreenWidth = 1280, ScreenHeight = 720;

// Changes only what the spec sets, so a material keeps its other values. A texture name the bundle
// does not hold is passed over, and the material keeps the texture it had.
void Apply(const MaterialSpec& spec, Material& material, const ContentBundle::Shared& bundle) {
    if (spec.shader) material.SetShader(*spec.shader);
    if (spec.color) material.SetColor("color", *spec.color);
    if (spec.metallic) material.SetFloat("metallic", *spec.metallic);
    if (spec.roughness) material.SetFloat("roughness", *spec.roughness);
    if (!spec.texture.empty())
        if (const auto it = bundle.textures.find(spec.texture); it != bundle.textures.end())
            material.SetTexture(it->second);
}

std::shared_ptr<Material> PlaceholderMaterial() {
    auto material = std::make_shared<Material>(Material::Shader::Lit);
    material->SetColor("color", Color(0.55f, 0.55f, 0.58f));
    return material;
}

void AddComponents(const NodeSpec& spec, SceneObject& object, const ContentBundle::Shared& bundle) {
    for (const ComponentSpec& c : spec.components) {
        switch (c.kind) {
        case ComponentSpec::Kind::Spin: {
            auto& spin = object.AddComponent<Spin>();
            spin.axis = c.axis;
            spin.degreesPerSecond = c.degreesPerSecond;
            break;
        }
        case ComponentSpec::Kind::BoxCollider: {
            auto& box = object.AddComponent<BoxCollider>();
            box.SetCenter(c.center);
            box.SetSize(c.size);
            break;
        }
        case ComponentSpec::Kind::Quad: {
            auto material = std::make_shared<Material>(Material::Shader::UnlitTexture);
            Apply(c.material, *material, bundle);
            if (!c.material.video.empty()) {
                auto& screen = object.AddComponent<VideoScreen>();
                screen.clipName = c.material.video;
                if (const auto it = bundle.videos.find(c.material.video); it != bundle.videos.end())
                    screen.clip = it->second;
                screen.target = std::make_shared<RenderTexture>(c.material.video, ScreenWidth, ScreenHeight);
                // The screen and the renderer below share this one material, so what is set on it
                // through the screen shows on the quad.
                screen.material = material;
                // The player is there only when the clip is: without it the screen keeps its still picture.
                if (screen.clip) {
                    auto& player = object.AddComponent<Media::VideoPlayer>();
                    player.SetClip(screen.clipName, screen.clip);
                    player.SetTargetTexture(screen.target);
                    player.isLooping = true;
                }
            }
            auto& renderer = object.AddComponent<MeshRenderer>();
            renderer.SetMesh(Mesh::Quad(c.width, c.height));
            renderer.SetMaterial(std::move(material));
            break;
        }
        }
    }
}

void BuildNode(const NodeSpec& spec, SceneObject& object, const ContentBundle::Shared& bundle) {
    Transform& t = object.GetTransform();
    t.SetLocalPosition(spec.position);
    t.SetLocalEulerAngles(spec.rotation);
    t.SetLocalScale(spec.scale);
    if (!spec.model.empty()) {
        // A name the manifest lacks finds no entry, and a model that failed to load has a null
        // one; both end in the grey box below.
        const auto it = bundle.models.find(spec.model);
        if (it != bundle.models.end() && it->second) {
            const GltfModel& model = *it->second;
            // A template's material entry changes its own copy, so that other templates keep the model's
            // look.
            std::vector<std::shared_ptr<Material>> materials;
            // One entry per model material, in the model's order, because Build asks for them by
            // index; leaving out an unchanged one would shift those after it.
            for (const auto& [name, material] : model.Materials()) {
                const auto change = spec.materials.find(name);
                if (change == spec.materials.end()) {
                    materials.push_back(material);
                    continue;
                }
                auto copy = material->Clone();
                Apply(change->second, *copy, bundle);
                materials.push_back(std::move(copy));
            }
            model.Build(object,
                        [&](int i) { return i >= 0 ? materials[static_cast<std::size_t>(i)] : nullptr; });
        } else {
            auto& renderer = object.AddComponent<MeshRenderer>();
            // The box is scaled with its object: at scale 2 the 0.2 side shows as 0.4 under an
            // unscaled parent.
            renderer.SetMesh(Mesh::Box({PlaceholderSide, PlaceholderSide, PlaceholderSide}));
            renderer.SetMaterial(PlaceholderMaterial());
        }
    }
    AddComponents(spec, object, bundle);
    // The depth of this recursion is bounded by ReadNode, which refuses manifests nested too
    // deeply.
    for (const NodeSpec& child : spec.children)
        BuildNode(child, SceneObject::Create(child.name, &object), bundle);
}

void ReadModels(const BundleArchive& archive, ContentBundle::Shared& bundle) {
    for (const auto& [name, path] : bundle.manifest.models) {
        auto bytes = archive.Read(path, BundleLoader::MaxEntryBytes);
        auto model = bytes ? GltfModel::Load(*bytes, path)
                           : Result<std::shared_ptr<const GltfModel>>(std::move(bytes).TakeError());
        if (!model) {
            bundle.errors.push_back(fmt::format("model \"{}\": {}", name, model.ErrorText()));
            // The null entry keeps the name known, and BuildNode draws the box for it.
            bundle.models.emplace(name, nullptr);
            continue;
        }
        // Warnings are listed among the errors, but the model is still used.
        for (const std::string& warning : (*model)->Warnings())
            bundle.errors.push_back(fmt::format("model \"{}\": {}", name, warning));
        bundle.models.emplace(name, std::move(model).Value());
    }
}

void ReadTextures(const BundleArchive& archive, ContentBundle::Shared& bundle) {
    for (const auto& [name, path] : bundle.manifest.textures) {
        auto bytes = archive.Read(path, ImageDecoder::MaxFileBytes);
        // A failed read is passed through Decoded, so that both kinds of failure come out as one
        // result and share the placeholder path below.
        auto texture =
            !bytes ? ImageDecoder::Decoded(std::move(bytes).TakeError())
                   : ImageDecoder::Decode(std::string_view(*bytes), fmt::format("{}/{}", bundle.name, name),
                                          {MaxTextureSide, MaxTextureSide});
        if (texture) {
            bundle.textures.emplace(name, std::move(texture).Value());
            continue;
        }
        bundle.errors.push_back(fmt::format("texture \"{}\": {}", name, texture.ErrorText()));
        bundle.textures.emplace(name, Texture::Placeholder(fmt::format("{}/{}", bundle.name, name)));
    }
}

void ReadVideos(const BundleArchive& archive, ContentBundle::Shared& bundle) {
    for (const auto& [name, path] : bundle.manifest.videos) {
        auto bytes = archive.Read(path, BundleLoader::MaxEntryBytes);
        // A failed clip gets no entry, so AddComponents leaves the screen's clip null and adds no
        // player.
        if (bytes)
            bundle.videos.emplace(name, std::make_shared<const std::string>(std::move(bytes).Value()));
        else
            bundle.errors.push_back(fmt::format("video \"{}\": {}", name, bytes.ErrorText()));
    }
}

} // namespace

Result<std::shared_ptr<ContentBundle>> BundleLoader::Load(std::string_view bytes) {
    auto archive = BundleArchive::Open(bytes);
    if (!archive) return std::move(archive).TakeError();
    auto manifestText = (*archive)->Read(BundleManifest::FileName, MaxEntryBytes);
    if (!manifestText) return std::move(manifestText).TakeError();
    auto manifest = BundleManifest::Parse(*manifestText);
    if (!manifest) return std::move(manifest).TakeError();

    auto shared = std::make_shared<ContentBundle::Shared>();
    // Set before ReadTextures runs, which puts it into labels such as "ZEV21_page12/cue".
    shared->name = manifest->name;
    shared->manifest = std::move(manifest).Value();
    ReadTextures(**archive, *shared); // first: models' materials and quads may name them
    ReadModels(**archive, *shared);
    ReadVideos(**archive, *shared);

    // The closures are stored inside Shared itself, so a strong pointer in them would form a cycle
    // and the state would never be freed.
    const std::weak_ptr<ContentBundle::Shared> weak = shared;
    for (std::size_t i = 0; i < shared->manifest.templates.size(); ++i) {
        const NodeSpec& spec = shared->manifest.templates[i];
        // When no name matches, main stays 0, the first template. An empty "main" never matches,
        // as ReadNode refuses empty names.
        if (spec.name == shared->manifest.main) shared->main = i;
        shared->templates.emplace_back(spec.name, [weak, i](SceneObject& root) {
            // Locking keeps the state alive through the build. The test of loaded stops a template
            // that was copied out before Unload, while the state itself still exists.
            const auto bundle = weak.lock();
            if (!bundle || !bundle->loaded) throw std::runtime_error("its content bundle is unloaded");
            BuildNode(bundle->manifest.templates[i], root, *bundle);
            // Only the root is recorded, and only once the whole tree is built; Unload and
            // LiveInstanceCount work from this list.
            bundle->instances.emplace_back(&root);
        });
    }
    // From here the ContentBundle holds the only lasting strong pointer, so the templates' weak
    // ones expire with it.
    return std::make_shared<ContentBundle>(std::move(shared));
}

} // namespace Engine::Bundles
