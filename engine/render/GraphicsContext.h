#pragma once

namespace Engine::Render {

class RenderTarget;

// A current OpenGL ES 3 context and where finished frames go: a window, or nowhere when off-screen.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    virtual void MakeCurrent() = 0;
    // The size in pixels a frame should have (the window's drawable size, or the off-screen size).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Shows a finished frame; off-screen contexts keep it in the target only.
    virtual void Present(const RenderTarget& frame) = 0;
};

} // namespace Engine::Render
