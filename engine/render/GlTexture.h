#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

namespace Engine::Render {

enum class TextureFilter { Linear, Nearest };
// Pictures from files hold straight alpha; what our shaders draw into a render target is premultiplied.
enum class TextureAlpha { Straight, Premultiplied };

// What a texel holds: four channels, or one coverage byte that samples as white with that alpha (a quarter of
// the memory for masks such as glyphs).
enum class TextureChannels { Rgba, Coverage };

// An 8-bit-a-channel texture on the GPU. Sizes are checked by the caller (TextureCache); this class only
// uploads.
class GlTexture {
public:
    GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear,
              TextureAlpha alpha = TextureAlpha::Straight, TextureChannels channels = TextureChannels::Rgba);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces a region; `pixels` holds width * height tightly packed texels of the texture's channels.
    void Update(int x, int y, int width, int height, const std::uint8_t* pixels);
    void Bind(int unit = 0) const;

    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsPremultiplied() const { return _alpha == TextureAlpha::Premultiplied; }
    // Changes whenever the texels may have changed (an upload, a draw into it); unique in the process, so a
    // texture made where a dead one was does not share its serial.
    std::uint64_t Serial() const { return _serial; }
    void MarkChanged() const { _serial = NextSerial(); }

    static int MaxSize();

private:
    static std::uint64_t NextSerial();

    GLuint _id = 0;
    mutable std::uint64_t _serial = NextSerial();
    int _width, _height;
    TextureAlpha _alpha;
    TextureChannels _channels;
};

} // namespace Engine::Render
