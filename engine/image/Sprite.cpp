/*
 * Ties a checked pixel rectangle to a shared texture; as the constructor is private, GetUv can
 * rely on a texture that is there and not empty.
 */
#include "engine/image/Sprite.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot) {
    // Subtracting from the texture's size, instead of adding x and width, keeps a huge width from
    // overflowing.
    if (!texture || rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.width > texture->Width() - rect.x || rect.height > texture->Height() - rect.y)
        return nullptr;
    return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, Vector2 pivot) {
    if (!texture) return nullptr;
    // The size has to be read before the pointer is moved away.
    Rect whole{0, 0, texture->Width(), texture->Height()};
    return Create(std::move(texture), whole, pivot);
}

// For x 16, width 16 in a texture 64 wide, u runs from 0.25 to 0.5.
Sprite::Uv Sprite::GetUv() const {
    auto w = static_cast<float>(_texture->Width()), h = static_cast<float>(_texture->Height());
    return {static_cast<float>(_rect.x) / w, static_cast<float>(_rect.y) / h,
            static_cast<float>(_rect.x + _rect.width) / w, static_cast<float>(_rect.y + _rect.height) / h};
}

} // namespace Engine
