#pragma once
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace Engine {
class Runtime;
}

namespace AppScenes {

// An off-screen frame in the app's look, for the programs that draw screenshots of the docs: fonts
// registered, cream clear colour, the UI sized to the frame.
class OffscreenShot {
public:
    // Null, with the reason in the log, when no off-screen GL ES 3 context can be made.
    static std::unique_ptr<OffscreenShot> Create(Engine::Runtime& runtime, int width, int height,
                                                 const std::string& fontFolder);

    Engine::Render::Renderer& GetRenderer() { return *_renderer; }
    bool Save(const std::string& path) const { return _renderer->SaveScreenshot(path); }

private:
    OffscreenShot() = default;
    std::unique_ptr<Engine::Render::OffscreenContext> _context;
    std::unique_ptr<Engine::Render::Renderer> _renderer;
};

} // namespace AppScenes
