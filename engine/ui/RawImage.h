#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

#include <memory>

namespace Engine {

class Texture;

// A texture drawn in the rectangle as it is, such as a video frame or a render target.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    // The part of the texture shown, in texture coordinates.
    Rect GetUvRect() const { return _uvRect; }
    void SetUvRect(Rect uv) { _uvRect = uv; }

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Engine
