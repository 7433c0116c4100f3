// Frame time of a full-screen page of text and pictures at 1080 x 1920, drawn off-screen (Mesa's software
// rasteriser on a machine without a GPU), every frame drawn as if something had changed. Target: 16.7 ms a
// frame. Also counts the pixels filled (against those the page means to fill, so that nothing else covers
// it) and the heap allocations of a frame in which nothing changes (expected: none). The same page at rest,
// its frames left out as they would repeat the one shown, gives what an idle frame costs.
#include "bench/AllocationCount.h"
#include "bench/BenchPage.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace Engine;
using namespace BenchSupport;

namespace {

constexpr int PageCards = 6;

void BM_FullPageFrame(benchmark::State& state) {
    Stage stage;
    if (!stage.renderer) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    const bool resting = state.range(0) != 0;
    stage.renderer->SetRedrawUnchanged(!resting);
    for (int i = 0; i < PageCards; ++i) Card(*stage.content, 24 + i * CardStep, Picture(i));
    stage.runtime.StepFrames(3);
    const double meant = FramePixels + PageCards * CardPixels;
    // Shadows and glyph boxes add about half a screen; a screen over the page would add a whole one.
    const double screen = Theme::ReferenceWidth * Theme::ReferenceHeight;
    if (stage.PixelsFilled() < meant || stage.PixelsFilled() > meant + 0.75 * screen) {
        state.SkipWithError(("the page fills " + std::to_string(stage.PixelsFilled()) +
                             " pixels, not about " + std::to_string(meant) + ": something else is drawn")
                                .c_str());
        return;
    }
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    const std::size_t before = allocations.load(), repeatedBefore = stage.renderer->RepeatedFrames();
    std::size_t frames = 0;
    for (auto _ : state) {
        stage.runtime.Step(1.0 / 60);
        glFinish();
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(frames);
    state.counters["left_out"] = double(stage.renderer->RepeatedFrames() - repeatedBefore) / double(frames);
    // For looking at what was measured.
    if (const char* shot = std::getenv("ZEV21_BENCH_SCREENSHOT")) stage.renderer->SaveScreenshot(shot);
    state.counters["draw_calls"] = static_cast<double>(stage.renderer->GetPainter().DrawCalls());
    state.counters["layouts_built"] = static_cast<double>(stage.renderer->Layouts().BuildCount());
    state.counters["screens_filled"] = stage.PixelsFilled() / screen;
    state.counters["meant_screens"] = meant / screen;
}
BENCHMARK(BM_FullPageFrame)
    ->ArgName("resting")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The floor under the page's figure: clearing and finishing an empty 1080 x 1920 frame.
void BM_EmptyFrame(benchmark::State& state) {
    auto context = Render::OffscreenContext::Create(1080, 1920);
    if (!context) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    Runtime runtime;
    Render::Renderer renderer(runtime, *context);
    renderer.SetRedrawUnchanged(true);
    runtime.GetScenes().CreateScene("Empty");
    runtime.StepFrames(3);
    for (auto _ : state) {
        runtime.Step(1.0 / 60);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
