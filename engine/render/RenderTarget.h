#pragma once
#include "engine/render/GlTexture.h"
#include "engine/render/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine::Render {

// An off-screen colour (+ depth) buffer the frame is drawn into; its texture can be drawn elsewhere.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    bool IsComplete() const { return _complete; }
    // Binds it for drawing: its texture's contents change.
    void Bind() const;
    Surface GetSurface() const { return {_framebuffer, Width(), Height()}; }
    int Width() const { return _color->Width(); }
    int Height() const { return _color->Height(); }
    const GlTexture& ColorTexture() const { return *_color; }
    GLuint Framebuffer() const { return _framebuffer; }

    // The pixels, RGBA8, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    std::unique_ptr<GlTexture> _color;
    GLuint _framebuffer = 0, _depth = 0;
    bool _complete = false;
};

} // namespace Engine::Render
