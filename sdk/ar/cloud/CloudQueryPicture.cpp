/*
 * Shrinks a camera frame by averaging areas and codes it as a JPEG in memory. Jpeg takes its
 * dimensions from Size, which CloudRecognition calls again with the same limit to map the answer's
 * corners back to the frame, so the two must keep agreeing.
 */
#include "sdk/ar/cloud/CloudQueryPicture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Sdk::Ar::Cloud {
namespace {

// Each output pixel is the mean of the source pixels it covers, so that fine print does not alias.
std::vector<std::uint8_t> AreaScaled(const Sdk::Barcode::RgbImageView& frame, int width, int height) {
    std::vector<std::uint8_t> out(std::size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        // Neighbouring ranges meet without gap or overlap: 10 rows into 4 give 0-2, 2-5, 5-7 and
        // 7-10, ends excluded. The product is 64-bit so that it cannot overflow.
        int y0 = int(std::int64_t(y) * frame.height / height);
        // At least one source row is taken, so the count divided by below is never zero.
        int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * frame.height / height));
        for (int x = 0; x < width; ++x) {
            int x0 = int(std::int64_t(x) * frame.width / width);
            int x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * frame.width / width));
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = frame.pixels + std::size_t(sy) * frame.stride;
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += row[sx * 3 + c];
            }
            unsigned count = unsigned((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                out[(std::size_t(y) * width + x) * 3 + c] = std::uint8_t(sum[c] / count);
        }
    }
    return out;
}

} // namespace

std::pair<int, int> CloudQueryPicture::Size(int width, int height, int maxSide) {
    // For a limit of 640, 1280x960 becomes 640x480; 4000x2 becomes 640x1, as neither side may fall
    // to 0.
    double scale = std::min(1.0, double(maxSide) / std::max(width, height));
    return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

std::string CloudQueryPicture::Jpeg(const Sdk::Barcode::RgbImageView& frame, int maxSide, int quality) {
    if (!frame.LayoutError().empty() || maxSide <= 0) return {};
    auto [width, height] = Size(frame.width, frame.height, maxSide);
    auto pixels = AreaScaled(frame, width, height);
    std::string jpeg;
    // The encoder hands over its output in pieces, which the callback appends to the string in
    // order.
    stbi_write_jpg_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &jpeg, width, height, 3, pixels.data(), std::clamp(quality, 1, 100));
    return jpeg;
}

} // namespace Sdk::Ar::Cloud
