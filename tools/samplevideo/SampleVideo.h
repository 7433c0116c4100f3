#pragma once
#include "engine/core/Result.h"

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
    // When given, the video shows these pictures (PNG or JPEG of the video's size) one a frame instead of
    // the bottle: a screen recording made of a tour's screenshots.
    std::vector<std::string> pictures;
};

// Codes a sample video (H.264 in MP4, moov first so it can be read as it arrives) into `path`.
class SampleVideo {
public:
    static Engine::Result<void> Write(const SampleVideoSpec& spec, const std::string& path);
};

} // namespace Tools::SampleVideo
