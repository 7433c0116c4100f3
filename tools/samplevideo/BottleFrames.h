#pragma once
#include "tools/samplevideo/TextStamp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::SampleVideo {

// The pictures of a sample video: a bottle in the wine's colour turning on itself, on the app's burgundy,
// with the estate's name beside it. Every picture is a function of its time, so a video is reproducible.
class BottleFrames {
public:
    struct Rgb {
        std::uint8_t r, g, b;
    };

    BottleFrames(int width, int height, Rgb glass, const std::string& estate, const std::string& subtitle);

    // RGB24, rows from the top; `turns` is how far the bottle has turned (1 = a whole turn).
    void Draw(double turns, std::vector<std::uint8_t>& rgb) const;

    static Rgb GlassOf(const std::string& colour);

private:
    // Half the bottle's width at a height from its top, in pixels, before turning.
    float Profile(float y) const;
    void Stamp(std::vector<std::uint8_t>& rgb, const TextStamp& text, int left, int top, Rgb ink) const;

    int _width, _height;
    Rgb _glass;
    TextStamp _estate, _subtitle, _label;
};

} // namespace Tools::SampleVideo
