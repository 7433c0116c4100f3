#pragma once
#include "engine/core/Runtime.h"
#include "engine/render/HexColor.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/OffscreenFixture.h"

// A runtime with the real renderer drawing into a 400 x 300 off-screen frame cleared to cream.
class RendererFixture : public OffscreenFixture {
public:
    static constexpr int Width = 400, Height = 300;
    static constexpr Engine::Color Cream = Engine::Render::HexColor(0xFAF6F0);

protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        _context->Resize(Width, Height);
        _runtime = std::make_unique<Engine::Runtime>();
        _runtime->Service<Engine::UiSystem>().SetScreenSize({Width, Height});
        _runtime->GetScenes().CreateScene("Test");
        _renderer = std::make_unique<Engine::Render::Renderer>(*_runtime, *_context);
        _renderer->SetClearColor(Cream);
    }
    void TearDown() override {
        _renderer.reset();
        _runtime.reset();
    }
    Pixels Draw() {
        _runtime->Step(1.0 / 60);
        return {_renderer->FrameWidth(), _renderer->FrameHeight(), _renderer->ReadFrame()};
    }

    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<Engine::Render::Renderer> _renderer;
};
