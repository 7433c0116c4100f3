// A frame of the AR view over a tracked catalogue page with its content, at 720 x 1280 off-screen (Mesa's
// software rasteriser on a machine without a GPU): the national edition's first page as the build drew it,
// with the content bundle the backend stores for it (a turning lit bottle, a playing video screen, a cue),
// and a page of four wine panels from the edition's scene description. Target: 8 ms of main-thread time a
// frame, 60 frames a second. The stage is the page screenshot tool's; the filmed cases add the AR
// session's camera and tracker.
#include "tools/page-screenshot/PageStage.h"

#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"

#include "engine/core/Runtime.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Filmed: the AR session's virtual camera films the printed page at 1280 x 720 and its tracker follows it on
// its worker, each camera frame converted and uploaded on the main thread as the view's background.
void TrackedPageFrame(benchmark::State& state, const std::string& page, bool filmed) {
    const std::string drawn = ZEV21_CATALOGUE_DIR;
    Tools::PageScreenshot::PageStage::Options options;
    options.page = page;
    options.bundleFile = drawn + "/AssetBundles21/" + ArContent::AssetBundleLoaderHandler::BundleNameOf(page);
    options.descriptionFile = drawn + "/national.json";
    options.pagePictureFile = drawn + "/national/" + page + ".png";
    if (filmed) options.filmedDataSet = drawn + "/national.xml";
    auto stage = Tools::PageScreenshot::PageStage::Create(options);
    if (!stage) {
        state.SkipWithError("no off-screen GL context or no content");
        return;
    }
    if (!stage->Find()) {
        state.SkipWithError("the filmed page was not found");
        return;
    }
    stage->Run(1.0); // content downloaded, placed, the video started
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    double mainThread = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        stage->GetRuntime().Step(1.0 / 60);
        glFinish();
        mainThread += ThreadSeconds() - start;
        ++frames;
    }
    state.counters["main_thread_ms"] = mainThread * 1000.0 / static_cast<double>(frames);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_TrackedPageWithBundle(benchmark::State& state) { TrackedPageFrame(state, "national-p01", false); }
BENCHMARK(BM_TrackedPageWithBundle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TrackedPageWithPanels(benchmark::State& state) { TrackedPageFrame(state, "national-p03", false); }
BENCHMARK(BM_TrackedPageWithPanels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FilmedPageWithBundle(benchmark::State& state) { TrackedPageFrame(state, "national-p01", true); }
BENCHMARK(BM_FilmedPageWithBundle)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_FilmedPageWithPanels(benchmark::State& state) { TrackedPageFrame(state, "national-p03", true); }
BENCHMARK(BM_FilmedPageWithPanels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace
BENCHMARK_MAIN();
