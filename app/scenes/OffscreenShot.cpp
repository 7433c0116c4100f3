#include "app/scenes/OffscreenShot.h"

#include "app/scenes/Theme.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

namespace AppScenes {

std::unique_ptr<OffscreenShot> OffscreenShot::Create(Engine::Runtime& runtime, int width, int height,
                                                     const std::string& fontFolder) {
    Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(), fontFolder);
    std::unique_ptr<OffscreenShot> shot(new OffscreenShot());
    shot->_context = Engine::Render::OffscreenContext::Create(width, height);
    if (!shot->_context) {
        Engine::Log::Error("No off-screen GL ES 3 context");
        return nullptr;
    }
    shot->_renderer = std::make_unique<Engine::Render::Renderer>(runtime, *shot->_context);
    shot->_renderer->SetClearColor(Theme::Cream);
    runtime.Service<Engine::UiSystem>().SetScreenSize({float(width), float(height)});
    return shot;
}

} // namespace AppScenes
