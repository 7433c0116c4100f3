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
    _phaseHandler = _runtime.AddPhaseHandler(FramePhase::Render, [this] { DrawFrame(); });
}

Renderer::~Renderer() { _runtime.RemovePhaseHandler(_phaseHandler); }

void Renderer::EnsureFrame() {
    const int w = std::max(1, _context.PixelWidth()), h = std::max(1, _context.PixelHeight());
    if (_frame && _frame->Width() == w && _frame->Height() == h) return;
    _frame = std::make_unique<RenderTarget>(w, h);
}

void Renderer::DrawFrame() {
    if (!IsReady()) return;
    _context.MakeCurrent();
    EnsureFrame();
    _runtime.GetScenes().Loaded(_scenes);
    const std::vector<Scene*>& scenes = _scenes;
    _frame->Bind();
    glClearColor(_clear.r * _clear.a, _clear.g * _clear.a, _clear.b * _clear.a, _clear.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const bool drewScene = _scene.Draw(scenes, *_frame);
    _painter.Begin(*_frame, nullptr);
    _ui.Draw(scenes, _frame->Height(), drewScene ? nullptr : &_clear);
    _painter.End();
    _layouts.EndFrame();
    // The layout's measures of texts no longer shown go as the drawn layouts do.
    if (auto* measurer = dynamic_cast<FontTextMeasurer*>(&TextMeasurer::Current())) measurer->EndFrame();
    _textures.EndFrame();
    _targets.EndFrame();
    _context.Present(*_frame);
}

std::vector<std::uint8_t> Renderer::ReadFrame() const {
    if (!_frame) return {};
    _context.MakeCurrent();
    return _frame->ReadPixels();
}

bool Renderer::SaveScreenshot(const std::string& path) const {
    if (!_frame) {
        Log::Error(fmt::format("Render: no frame drawn yet for the screenshot \"{}\"", path));
        return false;
    }
    return PngWriter::Write(path, _frame->Width(), _frame->Height(), ReadFrame());
}

} // namespace Engine::Render
