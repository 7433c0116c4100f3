#pragma once
#include <GLES3/gl3.h>

#include <cstdint>

namespace Engine::Render {

enum class TextureFilter { Linear, Nearest };

// An RGBA8 texture on the GPU. Sizes are checked by the caller (TextureCache); this class only uploads.
class GlTexture {
public:
    GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter = TextureFilter::Linear);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // Replaces a region; `rgba` holds width * height tightly packed pixels.
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba);
    void Bind(int unit = 0) const;

    GLuint Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    static int MaxSize();

private:
    GLuint _id = 0;
    int _width, _height;
};

} // namespace Engine::Render
