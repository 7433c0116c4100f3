/*
 * Turns PNG or JPEG bytes into a texture, passing them through checks ordered from cheap to
 * costly: signature, length, the size in the header, and only then the pixels. The decoded picture
 * is copied, or scaled down to the box in the options, and handed to Texture::Create. The file and
 * string_view entry points both end in the same Decode.
 */
#include "engine/image/ImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <utility>

// Kept private to this file, so no other use of the library can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>

namespace Engine {

// The library's own limit and the class's must agree, or one would refuse pictures that the other
// lets through.
static_assert(STBI_MAX_DIMENSIONS == ImageDecoder::MaxDimension);

namespace {
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

Error Failure(std::string_view name, std::string_view why) {
    return Fail("Cannot decode the image \"{}\": {}", name, why);
}

// The size a width x height picture is held at under `options`.
std::pair<int, int> FittedSize(int width, int height, const ImageDecodeOptions& options) {
    // Starts at 1 and only shrinks, so a small picture is never enlarged. The tighter side wins:
    // 4000x2000 in a 1000x1000 box gives min(0.25, 0.5) = 0.25, hence 1000x500.
    double scale = 1;
    if (options.maxWidth > 0 && width > options.maxWidth)
        scale = std::min(scale, double(options.maxWidth) / width);
    if (options.maxHeight > 0 && height > options.maxHeight)
        scale = std::min(scale, double(options.maxHeight) / height);
    if (scale >= 1) return {width, height};
    // A very thin picture could round to nothing: 8000x2 at a maximum width of 100 has a height of
    // 0.025, which is held at 1.
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

} // namespace

ImageDecoder::Decoded ImageDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                           const Options& options) {
    if (bytes.empty()) return Failure(name, "no data");
    if (!StartsWith(bytes, "\x89PNG\r\n\x1a\n") && !StartsWith(bytes, "\xFF\xD8\xFF"))
        return Failure(name, "neither PNG nor JPEG");
    // The library takes the length as an int, so the cast below must not overflow.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Failure(name, "too many bytes");
    auto length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    // Reads only the header, so an oversized picture is refused before memory for its pixels is
    // allocated.
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Failure(name, stbi_failure_reason());
    if (width <= 0 || height <= 0) return Failure(name, "empty picture");
    // Both limits are needed: 8192x8192 passes the side limit but has twice MaxPixels, while
    // 8192x4096 just fits.
    if (width > MaxDimension || height > MaxDimension ||
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) > MaxPixels)
        return Failure(name, fmt::format("{}x{} is larger than allowed", width, height));
    // The final 4 asks for RGBA whatever the file holds; `channels` still receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) return Failure(name, stbi_failure_reason());
    const auto [fitWidth, fitHeight] = FittedSize(width, height, options);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(fitWidth) * static_cast<std::size_t>(fitHeight) *
                                   4);
    bool done = true;
    if (fitWidth == width && fitHeight == height)
        std::copy_n(pixels, rgba.size(), rgba.data());
    else // averaged in linear light, weighted by alpha, so edges against transparency stay clean
        done = stbir_resize_uint8_srgb(pixels, width, height, 0, rgba.data(), fitWidth, fitHeight, 0, 4, 3,
                                       0) != 0;
    // Freed before `done` is tested, so the failure return does not leak the decoded pixels.
    stbi_image_free(pixels);
    if (!done) return Failure(name, "cannot be scaled down");
    return Texture::Create(std::move(name), fitWidth, fitHeight, std::move(rgba), options.pixels);
}

ImageDecoder::Decoded ImageDecoder::Decode(std::string_view bytes, std::string name, const Options& options) {
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  std::move(name), options);
}

ImageDecoder::Decoded ImageDecoder::DecodeFile(const std::filesystem::path& file, const Options& options) {
    std::string name = file.filename().string();
    std::error_code code;
    // The overload with an error code reports a missing file as a Failure, where the other one
    // would throw.
    auto size = std::filesystem::file_size(file, code);
    if (code) return Failure(name, code.message());
    // Tested before the read, so a huge file is not loaded into memory first.
    if (size > MaxFileBytes) return Failure(name, "file too large");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without the end-of-file bit, and is
    // reported here instead of as "no data".
    if (!in && !in.eof()) return Failure(name, "read error");
    return Decode(std::span<const std::uint8_t>(bytes), std::move(name), options);
}

} // namespace Engine
