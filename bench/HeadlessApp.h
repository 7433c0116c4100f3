#pragma once
// The app itself, headless at 450 x 800 as `zev21 --headless` runs it, drawn off-screen, against the local
// backend in the benchmark's process: for the benchmarks that measure what a user of the running app sees.
#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "bench/AppBackend.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Input.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace BenchSupport {

class HeadlessApp {
public:
    static constexpr int Width = 450, Height = 800;

    // The main thread's processor time, in seconds.
    static double ThreadSeconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    // Starts the app against `backend`; empty when it could not, with why in `error`.
    static std::unique_ptr<HeadlessApp> Start(const AppBackend& backend, std::string& error) {
        auto app = std::unique_ptr<HeadlessApp>(new HeadlessApp());
        AppScenes::Theme::RegisterFonts(app->runtime.Service<Engine::Render::FontLibrary>(),
                                        ZEV21_FONT_FOLDER);
        app->context = Engine::Render::OffscreenContext::Create(Width, Height);
        if (!app->context) {
            error = "no off-screen GL context";
            return nullptr;
        }
        app->renderer.emplace(app->runtime, *app->context);
        app->renderer->SetClearColor(AppScenes::Theme::Cream);
        app->runtime.Service<Engine::UiSystem>().SetScreenSize({Width, Height});
        const AppScenes::AppSetup::Options options{backend.AppConfig(), (backend.folder / "app").string(),
                                                   false};
        if (AppScenes::AppSetup::Start(app->runtime, options) != AppScenes::AppSetup::Result::Started) {
            error = "the app did not start";
            return nullptr;
        }
        app->_next = std::chrono::steady_clock::now();
        // The screens exist once the main scene has run a frame; the driver goes first in the input phase.
        app->Frame();
        auto& input = app->runtime.Service<Engine::Input>();
        app->_inputHandler =
            app->runtime.AddPhaseHandler(Engine::FramePhase::Input, [&input] { input.Dispatch(); });
        return app;
    }
    ~HeadlessApp() {
        if (_inputHandler) runtime.RemovePhaseHandler(_inputHandler);
    }

    // One frame as a headless run paces it: stepped, then waiting for transfers until the next tick.
    void Frame() {
        runtime.Step(1.0 / 60);
        _next += std::chrono::microseconds(16667);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(_next - std::chrono::steady_clock::now());
        if (wait.count() > 0) runtime.Service<Engine::Net::WebRequests>().WaitForActivity(wait);
        std::this_thread::sleep_until(_next);
    }

    // Plays a drive script to its end; the failure, or empty when it passed.
    std::string Drive(const std::string& script) {
        Drive::Driver driver(runtime, Drive::DriverScript::Parse(script).steps, Drive::Driver::Options{});
        while (driver.GetStatus() == Drive::Driver::Status::Running) Frame();
        return driver.GetStatus() == Drive::Driver::Status::Passed ? "" : driver.GetFailure();
    }

    // Frames until `done` holds, at most `limit` of them; whether it came.
    template <class F> bool FramesUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // In this order: the renderer goes before the context it draws with, both before the runtime.
    Engine::Runtime runtime;
    std::unique_ptr<Engine::Render::OffscreenContext> context;
    std::optional<Engine::Render::Renderer> renderer;

private:
    HeadlessApp() = default;

    std::chrono::steady_clock::time_point _next;
    int _inputHandler = 0;
};

} // namespace BenchSupport
