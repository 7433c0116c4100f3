#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tools::SampleVideo {

// What a sample video shows and how it is coded.
struct SampleVideoSpec {
    std::string estate;   // the estate's name, beside the bottle and on its label
    std::string subtitle; // a second line (the appellation)
    std::string colour;   // the wine's colour ("Rouge", "Blanc", "Rosé"): the glass
    int width = 854, height = 480;
    int framesPerSecond = 25;
    double seconds = 3;
    bool withSound = true; // a soft chime in AAC
    // The pictures, when given, instead of the turning bottle: picture `index` of `count` as RGB24 rows,
    // width x height x 3 bytes.
    std::function<void(int index, int count, std::vector<std::uint8_t>& rgb)> pictures = {};
};

// Codes a sample video (H.264 in MP4, moov first so it can be read as it arrives) into `path`.
class SampleVideo {
public:
    static Engine::Result<void> Write(const SampleVideoSpec& spec, const std::string& path);
};

} // namespace Tools::SampleVideo
