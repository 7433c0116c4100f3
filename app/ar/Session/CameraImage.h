#pragma once
#include <cstdint>
#include <vector>

namespace Ar::Session {

// A camera frame grabbed as RGB, 8 bits per channel, top row first.
struct CameraImage {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;

    bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 3;
    }
};

} // namespace Ar::Session
