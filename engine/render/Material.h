#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Color.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class RenderTexture;
class Texture;

// Which shader draws a mesh, with the named properties the shader reads:
// UnlitColor: "color". UnlitTexture: the texture times "color". Panel: the texture times "color", with
// corners rounded by "cornerRadius" (a fraction of the shorter side) and faded by "opacity".
// ButtonPanel, the face of a 3-D button lying in its object's x-z plane: "_Color" blended toward
// "_PressedColor" (black when unset, so a press darkens) by "_GlobalAlpha"; uv spans "_ScaleX" by "_ScaleZ"
// units, and corners are rounded by "_RoundValue" of the shorter of the two; the mesh is lifted by "_OffsetY"
// along its local y; two diagonal shine bands sweep from the lower left to the upper right, centred where
// (u + 1 - v) / 2 equals "_FirstShinePos" and "_SecondShinePos" (outside 0..1, such as -1, shows none).
// Lit, for bottles, glass and labels: the texture times "color" under a key light and a sky light, with
// "metallic" and "roughness" (0 to 1) shaping the highlight and a Fresnel rim; "color"'s alpha is the
// opacity of the surface seen face on (glass), rising towards the edges as real glass does.
// Any shader that reads a texture reads the material's render texture instead when it has one (a video
// screen): the picture a camera or a player drew this frame.
// Setting a property that exists allocates nothing, so it can be animated every frame; tweens bound to a
// material die with it.
class Material : public Object {
public:
    enum class Shader { UnlitColor, UnlitTexture, Panel, ButtonPanel, Lit };

    explicit Material(Shader shader = Shader::UnlitColor) : _shader(shader) {}

    // The shaders by the names content gives them ("Lit", "UnlitTexture", ...).
    static std::string_view ShaderName(Shader shader);
    static std::optional<Shader> FindShader(std::string_view name);

    // A new material with the same shader, textures and properties (one object changes it alone).
    std::shared_ptr<Material> Clone() const;

    Shader GetShader() const { return _shader; }
    void SetShader(Shader shader) { _shader = shader; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture) { _renderTexture = std::move(texture); }

    bool HasFloat(std::string_view name) const { return _floats.contains(name); }
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);

    bool HasColor(std::string_view name) const { return _colors.contains(name); }
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    void SetColor(std::string_view name, Color value);

private:
    Shader _shader;
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<RenderTexture> _renderTexture;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, Color, std::less<>> _colors;
};

} // namespace Engine
