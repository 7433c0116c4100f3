/*
 * Creates, updates and binds 2D textures without mipmaps, in four channels or one. Every upload
 * after construction goes through Update, which also renews the serial by which others notice
 * changed texels. All of it needs the GL context current on the calling thread.
 */
#include "engine/render/GlTexture.h"

namespace Engine::Render {

namespace {
// Must agree with the format the constructor allocated, or GL rejects the partial upload.
GLenum FormatOf(TextureChannels channels) { return channels == TextureChannels::Coverage ? GL_RED : GL_RGBA; }
} // namespace

GlTexture::GlTexture(int width, int height, const std::uint8_t* rgba, TextureFilter filter,
                     TextureAlpha alpha, TextureChannels channels)
    : _width(width), _height(height), _alpha(alpha), _channels(channels) {
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    GLint f = filter == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    // GL's default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage row 5 texels wide
    // would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (channels == TextureChannels::Coverage) {
        // Sampled as (1, 1, 1, coverage), so shaders treat it like a white RGBA picture.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, rgba);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
}

GlTexture::~GlTexture() {
    if (_id) glDeleteTextures(1, &_id);
}

void GlTexture::Update(int x, int y, int width, int height, const std::uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, _id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, FormatOf(_channels), GL_UNSIGNED_BYTE, pixels);
    MarkChanged();
}

std::uint64_t GlTexture::NextSerial() {
    // GL runs on the thread that owns the context; one counter for all is enough.
    static std::uint64_t last = 0;
    // Counts up from 1, and a new texture takes its first serial as it is constructed, so no two
    // share one.
    return ++last;
}

void GlTexture::Bind(int unit) const {
    // The unit stays active afterwards, so a later constructor or Update binds its texture there
    // too.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, _id);
}

int GlTexture::MaxSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace Engine::Render
