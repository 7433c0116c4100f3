/*
 * Owns RGBA8 pixels whose byte count is checked against a fixed size, both at creation and on
 * replacement. The pixels may be dropped by ReleasePixels while name and size remain; Replace can
 * fill them in again and raises the version.
 */
#include "engine/image/Texture.h"

namespace Engine {

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, bool placeholder,
                 TexturePixels pixels)
    : _name(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba)),
      _placeholder(placeholder), _keep(pixels) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba, TexturePixels keep) {
    if (width <= 0 || height <= 0 || rgba.size() % 4 != 0) return nullptr;
    // Compares by dividing, so no product of width and height can overflow: 24 bytes are 6 pixels,
    // which at width 2 make exactly 3 rows.
    std::size_t pixels = rgba.size() / 4, w = static_cast<std::size_t>(width);
    if (pixels % w != 0 || pixels / w != static_cast<std::size_t>(height)) return nullptr;
    return std::shared_ptr<Texture>(
        new Texture(std::move(name), width, height, std::move(rgba), false, keep));
}

std::shared_ptr<Texture> Texture::Placeholder(std::string name) {
    constexpr int size = 8, cell = 4;
    std::vector<std::uint8_t> rgba;
    rgba.reserve(size * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // A checkerboard of 4-pixel cells: (4, 0) has the cell sum 1 and is darker, (4, 4) has
            // the sum 2 and is lighter.
            std::uint8_t grey = ((x / cell + y / cell) % 2) ? 0xC8 : 0xE6;
            rgba.insert(rgba.end(), {grey, grey, grey, 0xFF});
        }
    }
    // Tiny, and drawn by every renderer that meets it.
    return std::shared_ptr<Texture>(
        new Texture(std::move(name), size, size, std::move(rgba), true, TexturePixels::Kept));
}

void Texture::ReleasePixels() {
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    if (_keep == TexturePixels::ReleasedAfterUpload) std::vector<std::uint8_t>().swap(_rgba);
}

bool Texture::Replace(std::vector<std::uint8_t> rgba) {
    // Measured against the texture's size, not the current buffer, so it also works after the
    // pixels were released.
    if (_placeholder ||
        rgba.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4)
        return false;
    _rgba = std::move(rgba);
    ++_version;
    return true;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Released pixels read as 0, just like points outside, so 0 does not prove a transparent
    // pixel.
    if (x < 0 || y < 0 || x >= _width || y >= _height || _rgba.empty()) return 0;
    auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
    const std::uint8_t* p = _rgba.data() + index * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

} // namespace Engine
