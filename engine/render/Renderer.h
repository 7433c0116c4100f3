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
// context's size, then presented (to the window, or kept for screenshots).
class Renderer {
public:
    Renderer(Runtime& runtime, GraphicsContext& context);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool IsReady() const { return _painter.IsValid() && _scene.IsValid(); }
    void DrawFrame();
    // Writes the last drawn frame as a PNG; false, with the reason in the log, when it cannot.
    bool SaveScreenshot(const std::string& path) const;
    std::vector<std::uint8_t> ReadFrame() const;
    int FrameWidth() const { return _frame ? _frame->Width() : 0; }
    int FrameHeight() const { return _frame ? _frame->Height() : 0; }

    void SetClearColor(Color color) { _clear = color; }
    Painter& GetPainter() { return _painter; }
    FontLibrary& Fonts() { return _fonts; }
    TextLayoutCache& Layouts() { return _layouts; }

private:
    void EnsureFrame();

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
};

} // namespace Engine::Render
