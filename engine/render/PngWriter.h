#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Render {

// Writes RGBA8 pixels (top row first) as a PNG file. False, with the reason in the log, on failure.
class PngWriter {
public:
    static bool Write(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
    // The PNG file's bytes, in memory; empty when there is no picture.
    static std::string Encode(int width, int height, const std::vector<std::uint8_t>& rgba);
};

} // namespace Engine::Render
