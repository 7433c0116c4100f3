/*
 * Runs the frame: the render phase calls DrawFrame(), which collects the loaded scenes, has
 * Compose() draw them and presents the result unless it repeats what is shown. `_shown` remembers
 * where the last picture went, and ReadFrame() and SaveScreenshot() rely on it to know whether the
 * off-screen frame holds that picture.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/PngWriter.h"
#include "engine/render/text/FontLibrary.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

namespace Engine::Render {

Renderer::Renderer(Runtime& runtime, GraphicsContext& context)
    : _runtime(runtime), _context(context), _fonts(runtime.Service<FontLibrary>()), _painter(_atlas),
      _scene(_painter, _textures, _targets), _ui(_painter, _layouts, _fonts, _textures, _targets) {
    // The handler captures `this`, so the destructor has to remove it.
    _phaseHandler = _runtime.AddPhaseHandler(FramePhase::Render, [this] { DrawFrame(); });
}

Renderer::~Renderer() { _runtime.RemovePhaseHandler(_phaseHandler); }

void Renderer::EnsureFrame() {
    // At least 1x1, so that a context reporting a zero size still gets a valid target.
    const int w = std::max(1, _context.PixelWidth()), h = std::max(1, _context.PixelHeight());
    if (_frame && _frame->Width() == w && _frame->Height() == h) return;
    _frame = std::make_unique<RenderTarget>(w, h);
}

void Renderer::DrawFrame() {
    if (!IsReady()) return;
    _context.MakeCurrent();
    _runtime.GetScenes().Loaded(_scenes);
    // A repeat is allowed only while the context still shows the last frame. Present() gets null
    // when the picture is already in the context's own surface.
    if (Compose(true, !_redrawUnchanged && _context.ShowsLastFrame()))
        _context.Present(_shown == Shown::Frame ? _frame.get() : nullptr);
    _layouts.EndFrame();
    // The layout's measures of texts no longer shown go as the drawn layouts do.
    if (auto* measurer = dynamic_cast<FontTextMeasurer*>(&TextMeasurer::Current())) measurer->EndFrame();
    _textures.EndFrame();
    _targets.EndFrame();
}

bool Renderer::Compose(bool mayUseOwnSurface, bool mayRepeat) {
    if (_scene.HasWork(_scenes)) {
        EnsureFrame();
        _frame->Bind();
        // The frame holds premultiplied colour: (1, 0.5, 0) at alpha 0.5 is cleared to (0.5, 0.25,
        // 0, 0.5).
        glClearColor(_clear.r * _clear.a, _clear.g * _clear.a, _clear.b * _clear.a, _clear.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const bool drewScene = _scene.Draw(_scenes, *_frame);
        // No clear colour here, since it would wipe out the scene just drawn.
        _painter.Begin(*_frame, nullptr);
        _ui.Draw(_scenes, _frame->Height(), drewScene ? nullptr : &_clear);
        _painter.End();
        // The frame holds more than the painter's quads: the next one cannot be told to repeat it.
        _painter.ForgetLastFrame();
        _shown = Shown::Frame;
        _shownWidth = _frame->Width(), _shownHeight = _frame->Height();
        return true;
    }
    const std::optional<Surface> own = mayUseOwnSurface ? _context.OwnSurface() : std::nullopt;
    if (!own) EnsureFrame();
    const Surface surface = own ? *own : _frame->GetSurface();
    _painter.Begin(surface, &_clear);
    _ui.Draw(_scenes, surface.height, &_clear);
    // Asked before End(), while the collected drawing can still be discarded. `_shown` and the
    // sizes stay as they were, as they still describe the visible frame.
    if (mayRepeat && _painter.RepeatsLastFrame()) {
        _painter.Discard();
        ++_repeatedFrames;
        return false;
    }
    _painter.End();
    _shown = own ? Shown::OwnSurface : Shown::Frame;
    _shownWidth = surface.width, _shownHeight = surface.height;
    return true;
}

std::vector<std::uint8_t> Renderer::ReadFrame() {
    if (_shown == Shown::Nothing || !IsReady()) return {};
    _context.MakeCurrent();
    // The context's own surface cannot be read back once presented: the frame is drawn again off-screen.
    if (_shown == Shown::OwnSurface) {
        _runtime.GetScenes().Loaded(_scenes);
        // With both flags false the picture goes to `_frame` and is not left out; `_shown` becomes
        // Frame, so a second read needs no redraw.
        Compose(false, false);
    }
    return _frame->ReadPixels();
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (_shown == Shown::Nothing) {
        Log::Error(fmt::format("Render: no frame drawn yet for the screenshot \"{}\"", path));
        return false;
    }
    // Must come before `_frame` is used for the size: when frames went to the context's own
    // surface, `_frame` may first be made in here.
    std::vector<std::uint8_t> pixels = ReadFrame();
    return PngWriter::Write(path, _frame->Width(), _frame->Height(), pixels);
}

} // namespace Engine::Render
