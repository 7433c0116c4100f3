#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Whether a texture keeps its pixels in memory once it is on the GPU. Only what reads them back asks to.
enum class TexturePixels { ReleasedAfterUpload, Kept };

// An image: RGBA, 8 bits a channel, rows from the top. Its look only changes through Replace (a camera's
// picture, frame after frame), which moves its Version, so whoever draws it may keep its upload keyed by the
// pointer and update it when the version has moved. Unless made with TexturePixels::Kept, the CPU copy is
// let go after each upload (ReleasePixels); Pixels() is then empty and PixelAt gives 0.
class Texture {
public:
    // nullptr unless width and height are positive and `rgba` holds exactly width * height * 4 bytes.
    static std::shared_ptr<Texture> Create(std::string name, int width, int height,
                                           std::vector<std::uint8_t> rgba,
                                           TexturePixels keep = TexturePixels::ReleasedAfterUpload);
    // A small grey checker that stands in for a picture that could not be had.
    static std::shared_ptr<Texture> Placeholder(std::string name);

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    std::span<const std::uint8_t> Pixels() const { return _rgba; }
    // One pixel as 0xRRGGBBAA; (0, 0) is the top-left one, outside the image gives 0.
    std::uint32_t PixelAt(int x, int y) const;
    bool IsPlaceholder() const { return _placeholder; }
    bool HasPixels() const { return !_rgba.empty(); }
    // Called by whoever uploaded it; a texture made with TexturePixels::Kept keeps them.
    void ReleasePixels();
    // New pixels of the same size (false, and nothing changes, for any other count of bytes).
    bool Replace(std::vector<std::uint8_t> rgba);
    std::uint64_t Version() const { return _version; }

private:
    Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba, bool placeholder,
            TexturePixels pixels);

    std::string _name;
    int _width, _height;
    std::vector<std::uint8_t> _rgba;
    bool _placeholder;
    TexturePixels _keep;
    std::uint64_t _version = 0;
};

} // namespace Engine
