/*
 * Checks a frame's declared layout and returns the first fault as text, in an order where each
 * test bounds the numbers that the next one computes with.
 */
#include "sdk/barcode/RgbImageView.h"

#include <fmt/format.h>

namespace Sdk::Barcode {

std::string RgbImageView::LayoutError() const {
    if (!pixels) return "no pixels";
    if (width <= 0 || height <= 0) return fmt::format("a {}x{} frame has no pixels", width, height);
    // Sides this long are no camera's; they would also overflow the reader's own arithmetic.
    constexpr int maxSide = 1 << 15;
    if (width > maxSide || height > maxSide)
        return fmt::format("a {}x{} frame is larger than any camera's", width, height);
    if (stride < width * 3) return fmt::format("rows of {} bytes cannot hold {} RGB pixels", stride, width);
    // The last row needs no padding: 4x2 pixels with a stride of 16 need 16 + 12 = 28 bytes, not
    // 32.
    auto needed = std::size_t(stride) * std::size_t(height - 1) + std::size_t(width) * 3;
    if (size < needed)
        return fmt::format("{} bytes cannot hold a {}x{} frame of {}-byte rows", size, width, height, stride);
    return {};
}

} // namespace Sdk::Barcode
