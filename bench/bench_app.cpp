// The app itself, headless at 450 x 800 as `zev21 --headless` runs it, against the local backend in this
// process: launched as a returning visitor's, to the home page, then left there at rest while its services go
// on (the push client's polls of the document store). Reports the heap allocations of the main thread a
// frame (the backend's, the rasteriser's and the transfers' threads aside), the share of frames that
// allocate at all and the most one does, the main thread's time a frame, and the screens of pixels and the
// draw calls the page takes when drawn. Target: no allocation in a frame
// where nothing happens; the frames that start or finish a poll of the document store do allocate (its
// request and answer).
#include "bench/AllocationCount.h"

#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "bench/AppBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Input.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

constexpr int Width = 450, Height = 800;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A returning visitor's launch: the gates passed on an earlier day, the home page and its strips' pictures.
constexpr const char* ToHome = R"(set-pref CguAccepted_2021 1
set-pref LegalAge21 42
set-pref FirstTime21 1
wait-for Home 20
wait-for Nos coups de cœur 20
wait 3
)";

// One frame as a headless run paces it: stepped, then waiting for transfers until the next tick.
void Frame(Engine::Runtime& runtime, std::chrono::steady_clock::time_point& next) {
    runtime.Step(1.0 / 60);
    next += std::chrono::microseconds(16667);
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    if (wait.count() > 0) runtime.Service<Engine::Net::WebRequests>().WaitForActivity(wait);
    std::this_thread::sleep_until(next);
}

void BM_HomePageAtRest(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-app");
    if (!backend.server) return state.SkipWithError("the backend did not start");

    Engine::Runtime runtime;
    AppScenes::Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(), ZEV21_FONT_FOLDER);
    auto context = Engine::Render::OffscreenContext::Create(Width, Height);
    if (!context) return state.SkipWithError("no off-screen GL context");
    Engine::Render::Renderer renderer(runtime, *context);
    renderer.SetClearColor(AppScenes::Theme::Cream);
    runtime.Service<Engine::UiSystem>().SetScreenSize({Width, Height});
    const AppScenes::AppSetup::Options options{backend.AppConfig(), (backend.folder / "app").string(), false};
    if (AppScenes::AppSetup::Start(runtime, options) != AppScenes::AppSetup::Result::Started)
        return state.SkipWithError("the app did not start");
    auto next = std::chrono::steady_clock::now();
    // The screens exist once the main scene has run a frame; the driver goes first in the input phase.
    Frame(runtime, next);
    auto driver = std::make_unique<Drive::Driver>(runtime, Drive::DriverScript::Parse(ToHome).steps,
                                                  Drive::Driver::Options{});
    auto& input = runtime.Service<Engine::Input>();
    const int inputHandler =
        runtime.AddPhaseHandler(Engine::FramePhase::Input, [&input] { input.Dispatch(); });
    while (driver->GetStatus() == Drive::Driver::Status::Running) Frame(runtime, next);
    if (driver->GetStatus() != Drive::Driver::Status::Passed) {
        state.SkipWithError(("the home page was not reached: " + driver->GetFailure()).c_str());
        runtime.RemovePhaseHandler(inputHandler);
        return;
    }
    driver.reset();

    std::size_t frames = 0, allocatingFrames = 0, mostInAFrame = 0;
    const std::size_t before = BenchSupport::mainThreadAllocations.load();
    const std::size_t repeatedBefore = renderer.RepeatedFrames();
    double mainThread = 0;
    for (auto _ : state) {
        const std::size_t frameBefore = BenchSupport::mainThreadAllocations.load();
        const double start = ThreadSeconds();
        Frame(runtime, next);
        mainThread += ThreadSeconds() - start;
        const std::size_t made = BenchSupport::mainThreadAllocations.load() - frameBefore;
        allocatingFrames += made > 0;
        mostInAFrame = std::max(mostInAFrame, made);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(BenchSupport::mainThreadAllocations.load() - before) / double(frames);
    state.counters["allocating_frames"] = double(allocatingFrames) / double(frames);
    state.counters["most_in_a_frame"] = double(mostInAFrame);
    state.counters["main_ms"] = mainThread * 1e3 / double(frames);
    // What the last frame would fill, in screens: the share drawn twice or more over the page.
    state.counters["screens_filled"] = renderer.GetPainter().PixelsFilled() / double(Width * Height);
    state.counters["draw_calls"] = double(renderer.GetPainter().DrawCalls());
    state.counters["frames_left_out"] = double(renderer.RepeatedFrames() - repeatedBefore) / double(frames);
    runtime.RemovePhaseHandler(inputHandler);
}
// Ten seconds of frames at 60 a second, as a window at rest would wake for them.
BENCHMARK(BM_HomePageAtRest)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
