#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Media {

// One picture of a video, RGBA8 with rows from the top, and when it is due from the video's start.
struct DecodedFrame {
    double time = 0;
    long long index = 0;
    int width = 0, height = 0;
    std::shared_ptr<const std::vector<std::uint8_t>> rgba;
};

// A stretch of a video's sound: 16-bit samples, interleaved, at the output's rate and channel count.
struct DecodedSound {
    double time = 0;
    std::vector<std::int16_t> samples;
};

} // namespace Engine::Media
