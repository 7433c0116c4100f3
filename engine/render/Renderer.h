#pragma once
#include "engine/render/HexColor.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTextureCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/text/FontTextMeasurer.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayoutCache.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::Render {

class FontLibrary;
class GraphicsContext;

// Draws the runtime's scenes in the frame's render phase, reading them only: the cameras' 3-D content first
// (into their render textures, then onto the frame), the canvases over it, into an off-screen frame of the
// context's size, then presented (to the window, or kept for screenshots). A frame without 3-D content goes
// straight into the context's own surface where it has one (a window), and a frame that would draw exactly
// what is shown already is neither sent nor presented: a window at rest costs no drawing.
class Renderer {
public:
    Renderer(Runtime& runtime, GraphicsContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsReady() const { return _painter.IsValid() && _scene.IsValid(); }
    void DrawFrame();
    // Writes the last drawn frame as a PNG; false, with the reason in the log, when it cannot.
    bool SaveScreenshot(const std::string& path);
    // The last drawn frame's pixels (drawn again into the off-screen frame when it went to the context's own
    // surface), RGBA, top row first; empty before the first frame.
    std::vector<std::uint8_t> ReadFrame();
    // The size of the last drawn frame, wherever it went.
    int FrameWidth() const { return _shownWidth; }
    int FrameHeight() const { return _shownHeight; }

    void SetClearColor(Color color) { _clear = color; }
    // Draws every frame, also those that would repeat the one shown (to measure what a frame costs).
    void SetRedrawUnchanged(bool redraw) { _redrawUnchanged = redraw; }
    // Frames left out since they would have drawn what was shown already.
    std::size_t RepeatedFrames() const { return _repeatedFrames; }
    Painter& GetPainter() { return _painter; }
    FontLibrary& Fonts() { return _fonts; }
    TextLayoutCache& Layouts() { return _layouts; }

private:
    enum class Shown { Nothing, Frame, OwnSurface };
    void EnsureFrame();
    // Draws the scenes into the off-screen frame, or into the context's own surface when it may and there is
    // no 3-D content; false when it may repeat the frame shown, would have, and was left out.
    bool Compose(bool mayUseOwnSurface, bool mayRepeat);

    Runtime& _runtime;
    GraphicsContext& _context;
    FontLibrary& _fonts;
    GlyphAtlas _atlas;
    Painter _painter;
    TextLayoutCache _layouts;
    TextureCache _textures;
    RenderTextureCache _targets;
    SceneRenderer _scene;
    UiRenderer _ui;
    std::unique_ptr<RenderTarget> _frame;
    std::vector<Scene*> _scenes;
    Color _clear = HexColor(0x000000);
    int _phaseHandler = 0;
    Shown _shown = Shown::Nothing;
    int _shownWidth = 0, _shownHeight = 0;
    bool _redrawUnchanged = false;
    std::size_t _repeatedFrames = 0;
};

} // namespace Engine::Render
