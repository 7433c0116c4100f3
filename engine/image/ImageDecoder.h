#pragma once
#include "engine/core/Result.h"
#include "engine/image/Texture.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// A picture larger than the box (in pixels; 0: no limit along that side) is scaled down, its shape kept, to
// the largest size that fits: pictures are held at the size they are shown, never enlarged.
struct ImageDecodeOptions {
    int maxWidth = 0, maxHeight = 0;
    TexturePixels pixels = TexturePixels::ReleasedAfterUpload;
};

// PNG and JPEG pictures to textures. Anything else, a broken file, or a picture too large to hold is refused
// with an error text, never a crash.
class ImageDecoder {
public:
    static constexpr int MaxDimension = 8192;
    static constexpr std::size_t MaxPixels = 32u << 20; // 128 MiB of RGBA
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    using Options = ImageDecodeOptions;
    // Never null on success.
    using Decoded = Result<std::shared_ptr<Texture>>;

    static Decoded Decode(std::span<const std::uint8_t> bytes, std::string name, const Options& options = {});
    static Decoded Decode(std::string_view bytes, std::string name, const Options& options = {});
    // Named after the file.
    static Decoded DecodeFile(const std::filesystem::path& file, const Options& options = {});
};

} // namespace Engine
