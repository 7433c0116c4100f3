#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace Engine {

class RenderTexture;
class Texture;

// A texture drawn in the rectangle as it is, such as a video frame, or what a camera draws into a render
// texture. It shows one source at a time: setting either clears the other.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) {
        _texture = std::move(texture);
        if (_texture) _renderTexture.reset();
    }
    const std::shared_ptr<RenderTexture>& GetRenderTexture() const { return _renderTexture; }
    void SetRenderTexture(std::shared_ptr<RenderTexture> texture) {
        _renderTexture = std::move(texture);
        if (_renderTexture) _texture.reset();
    }
    // The part of the texture shown, in texture coordinates.
    Rect GetUvRect() const { return _uvRect; }
    void SetUvRect(Rect uv) { _uvRect = uv; }

private:
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<RenderTexture> _renderTexture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
