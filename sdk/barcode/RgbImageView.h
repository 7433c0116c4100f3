#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace Sdk::Barcode {

// A camera frame as the reader takes it: 8-bit RGB triplets, rows `stride` bytes apart (at least width * 3),
// `size` bytes in all. The reader checks the layout against the size before it reads a byte.
struct RgbImageView {
    const std::uint8_t* pixels = nullptr;
    std::size_t size = 0;
    int width = 0;
    int height = 0;
    int stride = 0;

    // Why the frame cannot be read as laid out, or empty.
    std::string LayoutError() const;

    // Rows packed one after the other.
    static RgbImageView Packed(const std::uint8_t* pixels, int width, int height) {
        std::size_t bytes = width > 0 && height > 0 ? std::size_t(width) * std::size_t(height) * 3 : 0;
        return {pixels, bytes, width, height, width * 3};
    }
};

} // namespace Sdk::Barcode
