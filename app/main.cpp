#include "app/core/Static/AppFolders.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"ZEV21 - the wine-fair catalogue companion"};
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    int width = 450, height = 800;
    AppScenes::AppSetup::Options options;
    options.configFile = (Static::AppFolders::Config() / "app.json").string();
    cli.add_option("--config", options.configFile, "Settings file (JSON)");
    cli.add_option("--data-dir", options.dataDir, "Private data folder (default: the user's data folder)");
    bool verbose = false;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_flag("--verbose", verbose, "Also log debug detail (every record of a search answer)");
    cli.add_option("--frames", frames, "Run this many frames, then quit");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    cli.add_option("--width", width, "Window or off-screen frame width in pixels")->check(CLI::Range(16, 8192));
    cli.add_option("--height", height, "Window or off-screen frame height in pixels")->check(CLI::Range(16, 8192));
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());
    Engine::Log::SetDebugEnabled(verbose);
    Engine::Runtime runtime;
    AppScenes::Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(), (Static::AppFolders::Assets() / "fonts").string());

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Render::GraphicsContext> offscreen;
    if (!headless) {
        if (HasDisplay()) window = Engine::Window::Create("ZEV21", width, height);
        if (!window) Engine::Log::Warning("Platform: no display; running headless");
    }
    if (!window) {
        offscreen = Engine::Render::OffscreenContext::Create(width, height);
        // Without Mesa's surfaceless EGL, a hidden window on a display (Xvfb) still draws off-screen.
        if (!offscreen && HasDisplay())
            offscreen = Engine::Window::Create("ZEV21", width, height, Engine::WindowVisibility::Hidden);
    }
    Engine::Render::GraphicsContext* context = window ? window.get() : offscreen.get();
    std::unique_ptr<Engine::Render::Renderer> renderer;
    if (context) renderer = std::make_unique<Engine::Render::Renderer>(runtime, *context);
    else Engine::Log::Error("Render: no GL ES 3 context; nothing is drawn");
    if (renderer) renderer->SetClearColor(AppScenes::Theme::Cream);

    if (context)
        runtime.Service<Engine::UiSystem>().SetScreenSize(
            {static_cast<float>(context->PixelWidth()), static_cast<float>(context->PixelHeight())});
    if (!AppScenes::AppSetup::Start(runtime, options)) return 1;
    if (window) {
        Engine::Platform platform(runtime, *window);
        platform.Run(frames);
    } else {
        // Without a window nothing can ask to quit: an unbounded run is one frame. Frames keep the pace of
        // the clock, so that answers from the network arrive when they would in a window.
        auto& net = runtime.Service<Engine::Net::WebRequests>();
        auto next = std::chrono::steady_clock::now();
        for (int i = 0; frames < 0 || i < frames; ++i) {
            runtime.Step(1.0 / 60.0);
            if (runtime.IsQuitRequested() || frames < 0) break;
            next += std::chrono::microseconds(16667);
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
            if (wait.count() > 0) net.WaitForActivity(wait);
            std::this_thread::sleep_until(next);
        }
    }

    if (Engine::DisplayWatch::IsLost()) {
        // Everything left holds the dead display: let components save, then leave without tearing down.
        runtime.NotifyQuit();
        std::_Exit(2);
    }
    int status = 0;
    if (!screenshot.empty()) {
        if (renderer && renderer->SaveScreenshot(screenshot))
            Engine::Log::Info(fmt::format("Screenshot saved to {}", std::filesystem::absolute(screenshot).string()));
        else
            status = 1;
    }
    runtime.NotifyQuit();
    return status;
}
