/*
 * Turns RGBA8 pixels into a PNG with stb_image_write, either as a file or as bytes in a string.
 * Both ways refuse the same input, but only the one that writes a file logs why.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

// Private copy of the writer's functions, so another module's stb build never clashes with this one.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Engine::Render {

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // Widening to size_t before multiplying keeps a large picture from overflowing int. A 2x3
    // picture needs 24 bytes; a longer buffer passes and its tail is ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error(fmt::format("Render: no picture to write to \"{}\"", path));
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error(fmt::format("Render: cannot write the picture \"{}\"", path));
        return false;
    }
    return true;
}

std::string PngWriter::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return bytes;
    // The callback appends, so the result is whole however many pieces the library delivers.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
        },
        &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

} // namespace Engine::Render
