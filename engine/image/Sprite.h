#pragma once
#include "engine/core/Vector2.h"
#include "engine/image/Texture.h"

#include <memory>

namespace Engine {

// A rectangle of a texture, drawn around a pivot. The rectangle is in texture pixels from the top-left
// corner; the pivot is a fraction of the rectangle, (0, 0) its bottom-left and (1, 1) its top-right.
class Sprite {
public:
    struct Rect {
        int x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Rect&) const = default;
    };
    // Texture coordinates of the rectangle, 0 to 1, v growing downwards like the rows.
    struct Uv {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        bool operator==(const Uv&) const = default;
    };

    // nullptr without a texture or when the rectangle is empty or not inside the texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f});
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               Vector2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    const Rect& GetRect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    // Width and height in pixels.
    Vector2 Size() const { return {static_cast<float>(_rect.width), static_cast<float>(_rect.height)}; }
    Uv GetUv() const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot);

    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot;
};

} // namespace Engine
