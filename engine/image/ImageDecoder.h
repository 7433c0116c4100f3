#pragma once
#include "engine/image/Texture.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// PNG and JPEG pictures to textures. Anything else, a broken file, or a picture too large to hold is refused
// with an error text, never a crash.
class ImageDecoder {
public:
    static constexpr int MaxDimension = 8192;
    static constexpr std::size_t MaxPixels = 32u << 20; // 128 MiB of RGBA
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;

    struct Result {
        std::shared_ptr<Texture> texture; // null on failure
        std::string error;
    };

    static Result Decode(std::span<const std::uint8_t> bytes, std::string name);
    static Result Decode(std::string_view bytes, std::string name);
    // Named after the file.
    static Result DecodeFile(const std::filesystem::path& file);
};

} // namespace Engine
