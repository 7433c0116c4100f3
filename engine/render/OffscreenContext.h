#pragma once
#include "engine/render/GraphicsContext.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

#include <memory>

namespace Engine::Render {

// A display-less GL ES 3 context through Mesa's surfaceless EGL platform: frames are drawn into render
// targets only. Needs no X server, so it works on a build machine.
class OffscreenContext : public GraphicsContext {
public:
    // Null, with the reason in the log, when no such context can be made.
    static std::unique_ptr<OffscreenContext> Create(int width, int height);
    ~OffscreenContext() override;

    void MakeCurrent() override;
    int PixelWidth() const override { return _width; }
    int PixelHeight() const override { return _height; }
    // Nothing is shown, but the frame's commands are sent, and the frame before it is waited for: the
    // rasteriser works behind the caller, and a caller faster than it would pile up frames (their commands
    // and the buffers they hold) without end. One frame is drawn while the next is made, as with a swap
    // chain.
    void Present(const RenderTarget*) override;
    void Resize(int width, int height) { _width = width, _height = height; }

private:
    OffscreenContext(EGLDisplay display, EGLContext context, int width, int height)
        : _display(display), _context(context), _width(width), _height(height) {}

    EGLDisplay _display;
    EGLContext _context;
    int _width, _height;
    GLsync _previousFrame = nullptr;
};

} // namespace Engine::Render
