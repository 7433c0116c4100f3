/*
 * Parses a bundle's JSON manifest into plain structs and refuses it at the first error. Parse
 * checks the format and the name, then the file lists, then walks the templates; ReadNode calls
 * itself for children and hands components and materials to their own readers. Errors travel up as
 * Results, gaining the name of each enclosing object on the way. Vectors and colours of the wrong
 * shape fall back to defaults or stay unset, while unknown shaders, unknown components and unsafe
 * paths end the parse.
 */
#include "engine/bundles/BundleManifest.h"

#include "engine/bundles/BundlePath.h"
#include "engine/json/JsonDocument.h"

#include <algorithm>

namespace Engine::Bundles {

namespace {

using Json::JsonValue;

// Nesting deeper than this is refused rather than followed: a manifest is written by a tool, not by hand.
constexpr int MaxDepth = 32;

// All or nothing: [1, 2] gives the whole fallback, so a scale stays (1, 1, 1) instead of losing an
// axis.
Vector3 ReadVector(JsonValue v, Vector3 fallback) {
    if (!v.IsArray() || v.Size() != 3) return fallback;
    return {static_cast<float>(v[0].GetDouble()), static_cast<float>(v[1].GetDouble()),
            static_cast<float>(v[2].GetDouble())};
}

// Nothing is kept apart from 0: a metallic of 0 is set on the material, while an absent one leaves
// the material's own value.
std::optional<float> ReadFloat(JsonValue v) {
    if (!v.IsNumber()) return std::nullopt;
    return static_cast<float>(v.GetDouble());
}

Result<Material::Shader> ShaderNamed(std::string_view name) {
    // The 3-D button face is the app's own, not for bundle content.
    const auto shader = Material::FindShader(name);
    if (!shader || *shader == Material::Shader::ButtonPanel) return Fail("unknown shader \"{}\"", name);
    return *shader;
}

Result<MaterialSpec> ReadMaterial(JsonValue v) {
    MaterialSpec spec;
    // A shader that is not a string is passed over as if absent; a string that names none is an
    // error.
    if (v["shader"].IsString()) {
        auto shader = ShaderNamed(v["shader"].GetStringView());
        if (!shader) return std::move(shader).TakeError();
        spec.shader = *shader;
    }
    // Three numbers get alpha 1, so [1, 0, 0] is opaque red; an array of another length than three
    // or four leaves the colour unset.
    if (const JsonValue c = v["color"]; c.IsArray() && (c.Size() == 3 || c.Size() == 4))
        spec.color = Color(static_cast<float>(c[0].GetDouble()), static_cast<float>(c[1].GetDouble()),
                           static_cast<float>(c[2].GetDouble()),
                           c.Size() == 4 ? static_cast<float>(c[3].GetDouble()) : 1);
    spec.metallic = ReadFloat(v["metallic"]);
    spec.roughness = ReadFloat(v["roughness"]);
    // Names are not looked up here; the loader does that when it builds an object.
    spec.texture = v["texture"].GetString();
    spec.video = v["video"].GetString();
    return spec;
}

Result<ComponentSpec> ReadComponent(JsonValue v) {
    ComponentSpec spec;
    const std::string_view type = v["type"].GetStringView();
    if (type == "Spin") {
        spec.kind = ComponentSpec::Kind::Spin;
        // The spec's own default is the fallback, so a Spin without an axis turns about (0, 1, 0).
        spec.axis = ReadVector(v["axis"], spec.axis);
        spec.degreesPerSecond = ReadFloat(v["degreesPerSecond"]).value_or(0);
    } else if (type == "BoxCollider") {
        spec.kind = ComponentSpec::Kind::BoxCollider;
        spec.center = ReadVector(v["center"], spec.center);
        spec.size = ReadVector(v["size"], spec.size);
    } else if (type == "Quad") {
        spec.kind = ComponentSpec::Kind::Quad;
        spec.width = ReadFloat(v["width"]).value_or(1);
        spec.height = ReadFloat(v["height"]).value_or(1);
        auto material = ReadMaterial(v["material"]);
        if (!material) return std::move(material).TakeError();
        spec.material = std::move(material).Value();
    } else {
        return Fail("unknown component \"{}\"", type);
    }
    return spec;
}

Result<NodeSpec> ReadNode(JsonValue v, int depth) {
    // Templates start at depth 0, so depth 32 is still read and 33 is refused: 33 levels at most.
    // The limit also bounds the recursion in BuildNode.
    if (depth > MaxDepth) return Fail("objects nested more than {} deep", MaxDepth);
    if (!v.IsObject()) return Fail("an object is not a JSON object");
    NodeSpec node;
    node.name = v["name"].GetString();
    if (node.name.empty()) return Fail("an object has no name");
    node.model = v["model"].GetString();
    node.position = ReadVector(v["position"], node.position);
    node.rotation = ReadVector(v["rotation"], node.rotation);
    node.scale = ReadVector(v["scale"], node.scale);
    for (JsonValue c : v["components"].Items()) {
        auto component = ReadComponent(c);
        if (!component) return std::move(component).Context(node.name).TakeError();
        node.components.push_back(std::move(component).Value());
    }
    for (const auto& member : v["materials"].Members()) {
        auto material = ReadMaterial(member.value);
        if (!material) return std::move(material).Context(node.name).TakeError();
        node.materials.emplace(std::string(member.key), std::move(material).Value());
    }
    for (JsonValue c : v["children"].Items()) {
        auto child = ReadNode(c, depth + 1);
        if (!child) return std::move(child).Context(node.name).TakeError();
        node.children.push_back(std::move(child).Value());
    }
    return node;
}

// Checks the form of each path only; whether the file is in the archive shows when the loader
// reads it. The kind serves the error text.
Result<void> ReadFiles(JsonValue v, std::string_view kind,
                       std::map<std::string, std::string, std::less<>>& out) {
    for (const auto& member : v.Members()) {
        std::string path = member.value.GetString();
        if (!IsSafeBundlePath(path))
            return Fail("{} \"{}\": \"{}\" is not a path inside the bundle", kind, member.key, path);
        out.emplace(std::string(member.key), std::move(path));
    }
    return {};
}

} // namespace

Result<BundleManifest> BundleManifest::Parse(std::string_view json) {
    const Json::JsonDocument document = Json::JsonDocument::Parse(json);
    if (!document.Ok()) return Fail("the manifest is not JSON: {}", document.Error());
    const JsonValue root = document.Root();
    // Checked before the other members, so a manifest of another format is reported as such and
    // not by some later mismatch.
    if (root["format"].GetInt() != Format)
        return Fail("the manifest is of format {}, not {}", root["format"].GetInt(), Format);
    BundleManifest manifest;
    manifest.name = root["name"].GetString();
    if (manifest.name.empty()) return Fail("the manifest gives no bundle name");
    manifest.main = root["main"].GetString();
    for (auto [key, map] : {std::pair{"models", &manifest.models}, std::pair{"textures", &manifest.textures},
                            std::pair{"videos", &manifest.videos}})
        if (auto files = ReadFiles(root[key], key, *map); !files) return std::move(files).TakeError();
    for (JsonValue t : root["templates"].Items()) {
        auto node = ReadNode(t, 0);
        if (!node) return std::move(node).Context("template").TakeError();
        manifest.templates.push_back(std::move(node).Value());
    }
    return manifest;
}

// Gives models, then textures, then videos, each in order of name. Two names may share one path,
// which is listed where it first occurs; searching the list itself keeps that order.
std::vector<std::string> BundleManifest::Files() const {
    std::vector<std::string> files;
    for (const auto* map : {&models, &textures, &videos})
        for (const auto& [key, path] : *map)
            if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
    return files;
}

} // namespace Engine::Bundles
