#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

// How a picture fills a box of another shape: its height or its width matches the box's, keeping its
// proportions; what is left is black.
enum class FitMode { FitVertically, FitHorizontally };

// The changing picture a video player shows through a render texture (RenderTexture::SetFeed). The player
// sets each frame on the main thread; the renderer draws the picture into the texture's target when its
// version changes. The UI model needs no renderer: the latest picture is readable here.
class FrameFeed {
public:
    using Pixels = std::shared_ptr<const std::vector<std::uint8_t>>;

    // RGBA8, rows from the top; a picture whose size does not match its bytes is refused.
    bool SetPicture(int width, int height, Pixels rgba);
    int Width() const { return _width; }
    int Height() const { return _height; }
    const Pixels& GetPixels() const { return _rgba; }
    // One pixel as 0xRRGGBBAA; 0 outside the picture or before the first.
    std::uint32_t PixelAt(int x, int y) const;
    // Grows with every picture; 0 before the first.
    std::uint64_t Version() const { return _version; }

    FitMode GetFitMode() const { return _fit; }
    void SetFitMode(FitMode fit);

private:
    int _width = 0, _height = 0;
    Pixels _rgba;
    std::uint64_t _version = 0;
    FitMode _fit = FitMode::FitHorizontally;
};

} // namespace Engine
