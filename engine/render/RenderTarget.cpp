/*
 * Builds a frame buffer from a colour texture and a 16-bit depth buffer, and copies its pixels
 * back to memory. Creating, using and destroying one all need a current GL context.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"

#include <cstring>

namespace Engine::Render {

RenderTarget::RenderTarget(int width, int height)
    : _color(std::make_unique<GlTexture>(width, height, nullptr, TextureFilter::Linear,
                                         TextureAlpha::Premultiplied)) {
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color->Id(), 0);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    // An incomplete buffer is only logged and remembered, so the owner has to ask IsComplete().
    _complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!_complete) Log::Error("Render: off-screen frame buffer incomplete");
    // Leaves frame buffer 0 bound, not the one bound before; a caller in the middle of drawing
    // must save and restore its own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The colour texture goes after this body, when its unique_ptr is destroyed.
RenderTarget::~RenderTarget() {
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
}

void RenderTarget::Bind() const {
    _color->MarkChanged();
    GetSurface().Bind();
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    const int w = Width(), h = Height();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    // This frame buffer stays bound after the read.
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; images run top-down.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in: with h = 5, rows 0 and 4, then 1 and 3, while row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * row;
        std::uint8_t* b = pixels.data() + (h - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

} // namespace Engine::Render
