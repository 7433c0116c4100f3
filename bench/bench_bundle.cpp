// Loading a content bundle of about 5 MB (a dense model and a large picture, as a detailed bottle would
// have): from its bytes to templates ready to build.
#include "engine/bundles/BundleLoader.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/GltfWriter.h"
#include "engine/render/PngWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

std::string FiveMegabyteBundle() {
    using namespace Engine;
    // A 256 x 256 grid of vertices, a wavy sheet: 65 536 vertices with normals, 390 150 indices.
    Mesh sheet;
    constexpr int N = 256;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float u = static_cast<float>(x) / (N - 1), v = static_cast<float>(y) / (N - 1);
            sheet.positions.push_back({u - 0.5f, v - 0.5f, 0.02f * std::sin(u * 20)});
            sheet.normals.push_back({-0.4f * std::cos(u * 20), 0, -1});
            sheet.uvs.push_back({u, v});
        }
    for (int y = 0; y + 1 < N; ++y)
        for (int x = 0; x + 1 < N; ++x) {
            const auto i = static_cast<std::uint32_t>(y * N + x);
            for (std::uint32_t k : {i, i + N, i + 1, i + 1, i + N, i + N + 1}) sheet.indices.push_back(k);
        }
    auto glb =
        Bundles::GltfWriter::WriteGlb({{"Sheet", sheet, "Etiquette", Color(0.9f, 0.9f, 0.85f), 0, 0.8f}});
    // A picture of noise barely compresses, as photographs of labels do not.
    constexpr int Side = 640;
    std::vector<std::uint8_t> rgba(Side * Side * 4);
    std::mt19937 random(7);
    for (auto& b : rgba) b = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    Bundles::BundleWriter writer;
    writer.Add("manifest.json",
               R"({"format": 1, "name": "ZEV21_bench", "models": {"sheet": "models/sheet.glb"},
        "textures": {"label": "textures/label.png"},
        "templates": [{"name": "Page", "children": [{"name": "Sheet", "model": "sheet",
          "materials": {"Etiquette": {"texture": "label"}}}]}]})");
    writer.Add("models/sheet.glb", std::move(glb).Value());
    writer.Add("textures/label.png", Render::PngWriter::Encode(Side, Side, rgba));
    return writer.Finish().Value();
}

void BM_LoadFiveMegabyteBundle(benchmark::State& state) {
    const std::string bytes = FiveMegabyteBundle();
    for (auto _ : state) {
        auto bundle = Engine::Bundles::BundleLoader::Load(bytes);
        if (!bundle || !(*bundle)->GetErrors().empty()) state.SkipWithError("the bundle did not load whole");
        benchmark::DoNotOptimize(bundle);
    }
    state.counters["megabytes"] = static_cast<double>(bytes.size()) / 1e6;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadFiveMegabyteBundle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
