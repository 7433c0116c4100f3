#pragma once
#include "engine/render/Surface.h"

#include <optional>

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
    // The context's own buffer (a window's), when a frame that needs no depth may be drawn straight into it
    // and shown without a copy.
    virtual std::optional<Surface> OwnSurface() const { return std::nullopt; }
    // Shows a finished frame: `frame`, or what was drawn into the own surface when null. Off-screen contexts
    // keep it in the target only.
    virtual void Present(const RenderTarget* frame) = 0;
    // Whether the frame presented last still shows as it was drawn; a window whose contents were uncovered,
    // resized or lost must be drawn again even when nothing in it changed.
    virtual bool ShowsLastFrame() const { return true; }
};

} // namespace Engine::Render
