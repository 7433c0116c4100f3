#include "engine/render/Material.h"

namespace Engine {

namespace {
template <class Map, class V> void Put(Map& map, std::string_view name, V value) {
    if (auto it = map.find(name); it != map.end())
        it->second = value;
    else
        map.emplace(std::string(name), value);
}
} // namespace

std::shared_ptr<Material> Material::Clone() const {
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
