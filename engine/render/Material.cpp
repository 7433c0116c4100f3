/*
 * Stores a material's named numbers and colours, and translates shader values to and from content
 * names. Setters and getters go through ordered maps that can be searched by string_view without
 * building a string.
 */
#include "engine/render/Material.h"

#include <utility>

namespace Engine {

namespace {
// Only a name not yet present costs a string and a map node; an existing value is overwritten in
// place.
template <class Map, class V> void Put(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
} // namespace

namespace {
// Both lookups read this table, so a new Shader value needs a row here or it has no name and
// cannot be found.
constexpr std::pair<Material::Shader, std::string_view> ShaderNames[] = {
    {Material::Shader::UnlitColor, "UnlitColor"},
    {Material::Shader::UnlitTexture, "UnlitTexture"},
    {Material::Shader::Panel, "Panel"},
    {Material::Shader::ButtonPanel, "ButtonPanel"},
    {Material::Shader::Lit, "Lit"},
};
} // namespace

std::string_view Material::ShaderName(Shader shader) {
    for (const auto& [known, name] : ShaderNames)
        if (known == shader) return name;
    // An unlisted shader gives an empty view. The other views point at string literals and stay
    // valid for good.
    return {};
}

std::optional<Material::Shader> Material::FindShader(std::string_view name) {
    for (const auto& [shader, known] : ShaderNames)
        if (known == name) return shader;
    return std::nullopt;
}

std::shared_ptr<Material> Material::Clone() const {
    // The property maps are copied, but both textures are shared: new pixels in one show in both
    // materials.
    auto copy = std::make_shared<Material>(_shader);
    copy->_texture = _texture;
    copy->_renderTexture = _renderTexture;
    copy->_floats = _floats;
    copy->_colors = _colors;
    return copy;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    const auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) { Put(_floats, name, value); }

Color Material::GetColor(std::string_view name, Color fallback) const {
    const auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view name, Color value) { Put(_colors, name, value); }

} // namespace Engine
