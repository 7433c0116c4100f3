// The app itself, headless at 450 x 800 as `zev21 --headless` runs it, against the local backend in this
// process: launched as a returning visitor's, to the home page, then left there at rest while its services go
// on (the push client's polls of the document store). Reports the heap allocations of the main thread a
// frame (the backend's, the rasteriser's and the transfers' threads aside), the share of frames that
// allocate at all and the most one does, the main thread's time a frame, and the screens of pixels and the
// draw calls the page takes when drawn. Target: no allocation in a frame
// where nothing happens; the frames that start or finish a poll of the document store do allocate (its
// request and answer).
#include "bench/AllocationCount.h"

#include "bench/HeadlessApp.h"

#include <benchmark/benchmark.h>

namespace {

using BenchSupport::HeadlessApp;

// A returning visitor's launch: the gates passed on an earlier day, the home page and its strips' pictures.
constexpr const char* ToHome = R"(set-pref CguAccepted_2021 1
set-pref LegalAge21 42
set-pref FirstTime21 1
wait-for Home 20
wait-for Nos coups de cœur 20
wait 3
)";

void BM_HomePageAtRest(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-app");
    if (!backend.server) return state.SkipWithError("the backend did not start");
    std::string error;
    auto app = HeadlessApp::Start(backend, error);
    if (!app) return state.SkipWithError(error.c_str());
    if (const std::string failure = app->Drive(ToHome); !failure.empty())
        return state.SkipWithError(("the home page was not reached: " + failure).c_str());
    Engine::Render::Renderer& renderer = *app->renderer;

    std::size_t frames = 0, allocatingFrames = 0, mostInAFrame = 0;
    const std::size_t before = BenchSupport::mainThreadAllocations.load();
    const std::size_t repeatedBefore = renderer.RepeatedFrames();
    double mainThread = 0;
    for (auto _ : state) {
        const std::size_t frameBefore = BenchSupport::mainThreadAllocations.load();
        const double start = HeadlessApp::ThreadSeconds();
        app->Frame();
        mainThread += HeadlessApp::ThreadSeconds() - start;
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
    state.counters["screens_filled"] =
        renderer.GetPainter().PixelsFilled() / double(HeadlessApp::Width * HeadlessApp::Height);
    state.counters["draw_calls"] = double(renderer.GetPainter().DrawCalls());
    state.counters["frames_left_out"] = double(renderer.RepeatedFrames() - repeatedBefore) / double(frames);
}
// Ten seconds of frames at 60 a second, as a window at rest would wake for them.
BENCHMARK(BM_HomePageAtRest)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
