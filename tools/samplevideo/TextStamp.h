#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Tools::SampleVideo {

// A line of text rasterised once as coverage (0-255), to be stamped onto frames.
class TextStamp {
public:
    // Empty (and logged) when the font cannot be read.
    static TextStamp Make(const std::string& text, float pixelHeight);

    int Width() const { return _width; }
    int Height() const { return _height; }
    std::uint8_t At(int x, int y) const { return _coverage[static_cast<std::size_t>(y) * _width + x]; }

private:
    int _width = 0, _height = 0;
    std::vector<std::uint8_t> _coverage;
};

} // namespace Tools::SampleVideo
