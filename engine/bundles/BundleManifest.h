#pragma once
#include "engine/core/Result.h"
#include "engine/core/Vector3.h"
#include "engine/render/Material.h"
#include "engine/ui/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Bundles {

// What a template's material entry changes on the materials of its model, by material name, or gives a quad.
struct MaterialSpec {
    std::optional<Material::Shader> shader;
    std::optional<Color> color;
    std::optional<float> metallic, roughness;
    std::string texture; // a texture of the bundle, by name
    std::string video;   // a video clip of the bundle, shown through a render texture
};

// A component a template's object carries: "Spin" (axis, degreesPerSecond), "BoxCollider" (center, size),
// "Quad" (width, height and a material).
struct ComponentSpec {
    enum class Kind { Spin, BoxCollider, Quad };
    Kind kind = Kind::Spin;
    Vector3 axis{0, 1, 0};
    float degreesPerSecond = 0;
    Vector3 center, size{1, 1, 1};
    float width = 1, height = 1;
    MaterialSpec material;
};

// One object of a template: where it stands under its parent, the glTF model it shows (by name), what it
// carries, and its children.
struct NodeSpec {
    std::string name;
    std::string model;
    Vector3 position, rotation, scale{1, 1, 1}; // rotation: Euler angles in degrees
    std::vector<ComponentSpec> components;
    std::map<std::string, MaterialSpec, std::less<>> materials;
    std::vector<NodeSpec> children;
};

// The "manifest.json" at the root of a bundle: its name, its files by kind and name, and its object
// templates, the first being the main one unless "main" names another.
//
//   {"format": 1, "name": "ZEV21_page12", "main": "Page",
//    "models": {"bottle": "models/bottle.glb"}, "textures": {"cue": "textures/cue.png"},
//    "videos": {"clip": "videos/clip.mp4"},
//    "templates": [{"name": "Page", "children": [{"name": "Bottle", "model": "bottle", "components":
//    [...]}]}]}
struct BundleManifest {
    static constexpr int Format = 1;
    static constexpr std::string_view FileName = "manifest.json";

    std::string name;
    std::string main;
    std::map<std::string, std::string, std::less<>> models, textures, videos;
    std::vector<NodeSpec> templates;

    // Refuses text that is not JSON, another format, no name, a file path that could leave the bundle, a
    // template without a name, an unknown component or shader.
    static Result<BundleManifest> Parse(std::string_view json);
    // Every file the manifest names, each once.
    std::vector<std::string> Files() const;
};

} // namespace Engine::Bundles
