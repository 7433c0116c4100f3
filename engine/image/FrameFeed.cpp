/*
 * Keeps the latest picture by sharing its bytes, and raises the version whenever it has to be
 * drawn again.
 */
#include "engine/image/FrameFeed.h"

namespace Engine {

bool FrameFeed::SetPicture(int width, int height, Pixels rgba) {
    // Checked before any field changes, so a refused picture leaves the previous one and its
    // version in place.
    if (width <= 0 || height <= 0 || !rgba || rgba->size() != static_cast<std::size_t>(width) * height * 4)
        return false;
    _width = width;
    _height = height;
    _rgba = std::move(rgba);
    ++_version;
    return true;
}

std::uint32_t FrameFeed::PixelAt(int x, int y) const {
    if (!_rgba || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const std::uint8_t* p = _rgba->data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void FrameFeed::SetFitMode(FitMode fit) {
    // Setting the same fit again must not cause a redraw.
    if (fit == _fit) return;
    _fit = fit;
    ++_version; // drawn again in the new fit
}

} // namespace Engine
