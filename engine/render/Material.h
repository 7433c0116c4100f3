#pragma once
#include "engine/ui/Color.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class Texture;

// Which shader draws a mesh, with the named properties the shader reads:
// UnlitColor: "color". UnlitTexture: the texture times "color". Panel: the texture times "color", with
// corners rounded by "cornerRadius" (a fraction of the shorter side) and faded by "opacity".
class Material {
public:
    enum class Shader { UnlitColor, UnlitTexture, Panel };

    explicit Material(Shader shader = Shader::UnlitColor) : _shader(shader) {}

    Shader GetShader() const { return _shader; }
    void SetShader(Shader shader) { _shader = shader; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;
    void SetColor(const std::string& name, Color value) { _colors[name] = value; }
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;

private:
    Shader _shader;
    std::shared_ptr<Texture> _texture;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

} // namespace Engine
