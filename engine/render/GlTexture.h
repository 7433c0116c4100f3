#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

namespace Engine::Render {

enum class TextureFilter { Linear, Nearest };
// Pictures from files hold straight alpha; what our shaders draw into a render target is premultiplied.
enum class TextureAlpha { Straight, Premultiplied };

// An RGBA8 texture on the GPU. Sizes are checked by the caller (TextureCache); this class only uploads.
class GlTexture {
public:
    GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear,
              TextureAlpha alpha = TextureAlpha::Straight);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces a region; `rgba` holds width * height tightly packed pixels.
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);
    void Bind(int unit = 0) const;

    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsPremultiplied() const { return _alpha == TextureAlpha::Premultiplied; }

    static int MaxSize();

private:
    GLuint _id = 0;
    int _width, _height;
    TextureAlpha _alpha;
};

} // namespace Engine::Render
