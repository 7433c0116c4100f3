/*
 * Starts the app from the command line, runs its frames and turns the outcome into an exit code.
 * The options choose between a visible window and an off-screen run, and both drive the same
 * runtime. The order matters: the script is read first, then come the drawing context, the
 * renderer and the scenes, and the driver last, since it needs the screens to exist. After the
 * frames the driver's result is reported, the last frame is saved if asked for, and the components
 * are told to quit.
 */
#include "app/core/Static/AppFolders.h"
#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/CameraPermission.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Window.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"
#include "sdk/ar/CameraChoice.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Frames without a window keep the pace of the clock, so that answers from the network arrive when they
// would in a window; a run without a frame count or a script is one frame.
void RunHeadless(Engine::Runtime& runtime, int frames, bool untilQuit) {
    auto& net = runtime.Service<Engine::Net::WebRequests>();
    auto next = std::chrono::steady_clock::now();
    // A count of 3 gives three frames and 0 gives none; a negative count means one frame, or
    // frames until a quit is requested when untilQuit is set.
    for (int i = 0; frames < 0 ? (i == 0 || untilQuit) : i < frames; ++i) {
        runtime.Step(FrameSeconds);
        if (runtime.IsQuitRequested()) break;
        // The deadline moves on by a fixed 1/60 s from the last deadline, not from the present
        // time, so after a slow frame the next ones skip the wait until they have caught up.
        next += std::chrono::microseconds(16667);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
        if (wait.count() > 0) net.WaitForActivity(wait);
        // The wait above is cut to whole milliseconds, 5.7 ms becoming 5, and this sleeps through
        // what is left.
        std::this_thread::sleep_until(next);
    }
}

// A counted run steps the same simulated time as a headless one; otherwise frames take the real time.
void RunWindow(Engine::Runtime& runtime, Engine::Window& window, int frames) {
    Engine::Platform platform(runtime, window);
    if (frames < 0) return platform.Run();
    for (int i = 0; i < frames && !runtime.IsQuitRequested(); ++i) {
        platform.PumpEvents();
        // The events just pumped may have asked to quit; stepping once more would run a frame
        // after that.
        if (runtime.IsQuitRequested()) break;
        runtime.Step(FrameSeconds);
    }
}

} // namespace

// Returns 0 on success, 1 when there is no main scene, the script fails or does not finish, or the
// final screenshot cannot be written, and 2 for an unreadable script, an unknown screen key, any
// other failed start or a lost display. Bad options end with the option parser's own code.
int main(int argc, char** argv) {
    CLI::App cli{"ZEV21 - the wine-fair catalogue companion"};
    // An option given twice takes its last value, so wrappers can add their own after the user's.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    bool headless = false;
    // Negative stands for no count given, which a plain 0 could not, being a valid count of no
    // frames.
    int frames = -1;
    std::string screenshot, drive, shots;
    double stepTimeLimit = 10;
    int width = 450, height = 800;
    AppScenes::AppSetup::Options options;
    options.configFile = (Static::AppFolders::Config() / "app.json").string();
    cli.add_option("--config", options.configFile, "Settings file (JSON)");
    cli.add_option("--data-dir", options.dataDir, "Private data folder (default: the user's data folder)");
    bool verbose = false;
    bool redrawEveryFrame = false;
    cli.add_flag("--headless", headless,
                 "Run without a window: one frame, unless --frames or --drive says more");
    cli.add_flag("--verbose", verbose, "Also log debug detail (every record of a search answer)");
    cli.add_flag("--redraw-every-frame", redrawEveryFrame,
                 "Draw every frame, also those that would show nothing new (to measure what a frame costs)");
    cli.add_option("--frames", frames, "Run this many frames of 1/60 s, then quit");
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    cli.add_option("--drive", drive, "Play this script of taps, typing and checks (a tour), then quit");
    cli.add_option("--step-time-limit", stepTimeLimit, "Real seconds a script's step may take (default 10)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--shots", shots,
                   "Folder of the script's screenshots named without a folder (default: here)");
    cli.add_option("--width", width, "Window or off-screen frame width in pixels")
        ->check(CLI::Range(16, 8192));
    cli.add_option("--height", height, "Window or off-screen frame height in pixels")
        ->check(CLI::Range(16, 8192));
    std::string camera;
    cli.add_option(
        "--camera", camera,
        "The AR camera: /dev/videoN, file:VIDEO_OR_FOLDER or virtual:[PICTURE_OR_FOLDER][?tilt=30&...] "
        "(default: the device camera, else the virtual camera over the sample catalogue)");
    std::string cameraPermission;
    cli.add_option("--camera-permission", cameraPermission,
                   "The camera permission to start with: granted, denied, or ask (forget the answer given)")
        ->check(CLI::IsMember({"granted", "denied", "ask"}));
    // The macro returns from main on a bad option and also after --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(cli, argc, argv);

    Engine::Log::AddSink(std::make_shared<Engine::StderrLogSink>());
    Engine::Log::SetDebugEnabled(verbose);

    // A broken script stops before the app starts.
    std::optional<Drive::DriverScript> script;
    if (!drive.empty()) {
        script = Drive::DriverScript::Load(drive);
        if (!script->Ok()) {
            fmt::print(stderr, "drive: {}:{}: {}\n", drive, script->errorLine, script->error);
            return 2;
        }
    }

    // Declared before the window, renderer and driver, so that it is destroyed after them; the
    // renderer and driver are built on it.
    Engine::Runtime runtime;
    runtime.Service<Sdk::Ar::CameraChoice>() = {camera, Static::AppFolders::Assets() / "catalogue-pages"};
    AppScenes::Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(),
                                    (Static::AppFolders::Assets() / "fonts").string());

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::Render::GraphicsContext> offscreen;
    if (!headless) {
        // A window that cannot be created is handled like a missing display: the run goes on
        // headless, with a warning.
        if (HasDisplay()) window = Engine::Window::Create("ZEV21", width, height);
        if (!window) Engine::Log::Warning("Platform: no display; running headless");
    }
    if (!window) {
        if (frames < 0 && !script) Engine::Log::Info("Headless without --frames: running one frame");
        offscreen = Engine::Render::OffscreenContext::Create(width, height);
        // Without Mesa's surfaceless EGL, a hidden window on a display (Xvfb) still draws off-screen.
        if (!offscreen && HasDisplay())
            offscreen = Engine::Window::Create("ZEV21", width, height, Engine::WindowVisibility::Hidden);
    }
    // May still be null. The app then runs without drawing, and a requested screenshot fails at
    // the end.
    Engine::Render::GraphicsContext* context = window ? window.get() : offscreen.get();
    // Declared after both contexts because it draws through one of them and has to be destroyed
    // first.
    std::unique_ptr<Engine::Render::Renderer> renderer;
    if (context)
        renderer = std::make_unique<Engine::Render::Renderer>(runtime, *context);
    else
        Engine::Log::Error("Render: no GL ES 3 context; nothing is drawn");
    if (renderer) {
        renderer->SetClearColor(AppScenes::Theme::Cream);
        renderer->SetRedrawUnchanged(redrawEveryFrame);
    }

    // Set before the scenes start, so that they find the real pixel size. The context is asked
    // instead of the options, as a window need not get the size requested.
    if (context)
        runtime.Service<Engine::UiSystem>().SetScreenSize(
            {static_cast<float>(context->PixelWidth()), static_cast<float>(context->PixelHeight())});
    // Follows the window that really came up, so a run that fell back to headless counts as one
    // without a window.
    options.recordOpenedUrls = !window;
    switch (AppScenes::AppSetup::Start(runtime, options)) {
    case AppScenes::AppSetup::Result::Started:
        break;
    case AppScenes::AppSetup::Result::NoMainScene:
        return 1;
    default:
        return 2;
    }
    // The state has no value until Parse fills it in, so it is used only when Parse accepts the
    // text.
    if (Engine::PermissionState state; Engine::CameraPermission::Parse(cameraPermission, state))
        runtime.Service<Engine::CameraPermission>().SetState(state);

    std::unique_ptr<Drive::Driver> driver;
    if (script) {
        // The screens of the main scene exist once it has run a frame (the toast's is made then).
        runtime.Step(FrameSeconds);
        Drive::Driver::Options driving;
        driving.screenshotFolder = shots;
        driving.stepTimeLimit = stepTimeLimit;
        // Holds the renderer by reference, which is sound because the driver is reset or destroyed
        // before it. Without a renderer the script's screenshot reports failure.
        driving.screenshot = [&renderer](const std::string& file) {
            return renderer && renderer->SaveScreenshot(file);
        };
        driver = std::make_unique<Drive::Driver>(runtime, std::move(script->steps), std::move(driving));
        // Checked before the frame loop, so a mistyped key ends the run at once instead of failing
        // halfway through the script. The frame stepped above is needed for this and does not
        // count towards --frames.
        if (const Drive::DriverStep* step = driver->FindUnknownScreenKey()) {
            fmt::print(stderr, "drive: {}:{}: {}: no screen has the key \"{}\"\n", drive, step->line,
                       step->source, step->text);
            return 2;
        }
    }
    // Stays at -1 when a window handles the input, which tells the code below that there is no
    // handler to remove.
    int inputHandler = -1;
    if (window) {
        RunWindow(runtime, *window, frames);
    } else {
        // Without a platform, the queued input (the driver's) is dispatched here, after the driver acts.
        auto& input = runtime.Service<Engine::Input>();
        inputHandler = runtime.AddPhaseHandler(Engine::FramePhase::Input, [&input] { input.Dispatch(); });
        // With a driver and no frame count the loop goes on until a quit is requested; without one
        // a single frame is run.
        RunHeadless(runtime, frames, driver != nullptr);
    }
    if (inputHandler >= 0) runtime.RemovePhaseHandler(inputHandler);

    if (Engine::DisplayWatch::IsLost()) {
        // Everything left holds the dead display: let components save, then leave without tearing down.
        runtime.NotifyQuit();
        // Ends the process without running destructors or exit handlers, which is why the quit had
        // to be announced by hand just before.
        std::_Exit(2);
    }
    int status = 0;
    if (driver) {
        if (driver->GetStatus() == Drive::Driver::Status::Failed) {
            fmt::print(stderr, "{}\n", driver->GetFailure());
            status = 1;
        } else if (driver->GetStatus() == Drive::Driver::Status::Running) {
            // A driver still running here means the frames ran out or the window was closed, which
            // counts as a failure even if no check has failed.
            fmt::print(stderr,
                       "drive: the run ended (--frames or the window closed) before the script did\n");
            status = 1;
        } else {
            fmt::print("drive: {} passed, {} screenshot(s) written\n", drive,
                       driver->GetScreenshots().size());
        }
        driver.reset();
    }
    // Taken after the script's result, so it shows the last frame. A failure turns a passed run
    // into status 1, while success leaves a failed script's status as it was.
    if (!screenshot.empty()) {
        if (renderer && renderer->SaveScreenshot(screenshot))
            Engine::Log::Info(
                fmt::format("Screenshot saved to {}", std::filesystem::absolute(screenshot).string()));
        else
            status = 1;
    }
    runtime.NotifyQuit();
    return status;
}
