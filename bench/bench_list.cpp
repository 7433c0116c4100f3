// A list of 10, 100 or 1,000 wine cards in the app's frame, scrolled by a card's height every frame, at
// 1080 x 1920 off-screen, each card with its bottle's picture. Reports the main thread's time a frame (the
// rasteriser's own threads aside), the pixels filled and the process's resident memory once every card has
// been in sight (every picture drawn). Targets: the frame costs about the same whatever the list's length;
// well under 2 ms of main thread.
#include "bench/BenchPage.h"
#include "engine/image/ImageDecoder.h"
#include "engine/ui/Mask.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <ctime>
#include <fstream>
#include <malloc.h>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace Engine;
using namespace BenchSupport;

namespace {

// A bottle's picture as the catalogue serves it, 256 x 512, encoded; a few looks.
std::string BottleFile(int seed) {
    constexpr int width = 256, height = 512;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y / 2),
            p[2] = static_cast<std::uint8_t>(seed * 40), p[3] = 255;
        }
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

// Each card its own picture, decoded as a downloaded one is: to fit the box it is shown in.
std::shared_ptr<Texture> Bottle(const std::string& file, float box) {
    const int side = static_cast<int>(box);
    return ImageDecoder::Decode(file, "bottle", {side, side}).ValueOr(nullptr);
}

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void BM_ScrolledList(benchmark::State& state) {
    // The heap the runs before this one let go goes back first: the memory read is one list's, not theirs.
    malloc_trim(0);
    Stage stage;
    if (!stage.renderer) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    // A short list may not scroll at all: its frames are still drawn, so that the lengths compare.
    stage.renderer->SetRedrawUnchanged(true);
    const int count = static_cast<int>(state.range(0));
    SceneObject& viewport = Place("Viewport", *stage.content, 0, 0, Theme::ReferenceWidth,
                                  Theme::ReferenceHeight - 2 * Theme::HeaderHeight);
    viewport.AddComponent<Mask>().SetShowMaskGraphic(false);
    SceneObject& rows = Place("Rows", viewport, 0, 0, Theme::ReferenceWidth, count * CardStep);
    std::vector<std::string> files;
    for (int seed = 0; seed < 6; ++seed) files.push_back(BottleFile(seed));
    for (int i = 0; i < count; ++i)
        Card(rows, 24 + i * CardStep, Bottle(files[static_cast<std::size_t>(i) % files.size()], CardPicture));
    auto& rowsRect = *RectTransform::Of(rows);
    const float travel =
        std::max(0.0f, count * CardStep - (Theme::ReferenceHeight - 2 * Theme::HeaderHeight));
    const Vector2 start = rowsRect.GetAnchoredPosition();
    float offset = 0;
    auto scroll = [&] {
        offset = offset + CardStep > travel ? 0 : offset + CardStep;
        rowsRect.SetAnchoredPosition({start.x, start.y + offset});
    };
    // Every card comes into sight once, so that every picture is drawn before memory is read.
    for (int i = 0; i <= count; ++i) {
        scroll();
        stage.runtime.Step(1.0 / 60);
    }
    glFinish();
    state.counters["rss_mb"] = ResidentMegabytes();

    double mainThread = 0, pixels = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        scroll();
        const double before = ThreadSeconds();
        stage.runtime.Step(1.0 / 60);
        mainThread += ThreadSeconds() - before;
        glFinish();
        pixels += stage.PixelsFilled();
        ++frames;
    }
    state.counters["main_ms"] = mainThread * 1e3 / double(frames);
    state.counters["screens_filled"] =
        pixels / double(frames) / (Theme::ReferenceWidth * Theme::ReferenceHeight);
}
BENCHMARK(BM_ScrolledList)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
