// The video player's costs: decoding the sample 480p video on one core, against its own length, and what
// playing it costs the main thread each frame.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/media/VideoPlayer.h"
#include "engine/media/VideoSource.h"
#include "tools/samplevideo/SampleVideo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

constexpr double Seconds = 4;

// The backend's sample video: 854 x 480, 25 pictures a second, with sound.
const std::string& SamplePath() {
    static const std::string path = [] {
        auto file = std::filesystem::temp_directory_path() / "zev21-bench-sample.mp4";
        Tools::SampleVideo::SampleVideoSpec spec{"Château des Mesures", "Bordeaux Supérieur", "Rouge"};
        spec.seconds = Seconds;
        if (auto written = Tools::SampleVideo::SampleVideo::Write(spec, file.string()); !written)
            throw std::runtime_error(written.ErrorText());
        return file.string();
    }();
    return path;
}

// Every picture (to RGBA) and, with sound, every stretch of sound converted for the device; "realtime" is
// how many times faster than it plays.
void BM_DecodeSample480p(benchmark::State& state) {
    const bool withSound = state.range(0) != 0;
    const std::string& path = SamplePath(); // written once, outside the measure
    double decoded = 0;
    for (auto _ : state) {
        auto source = Engine::Media::VideoSource::OpenFile(path, withSound);
        if (!source) return state.SkipWithError(source.ErrorText().c_str());
        Engine::Media::DecodedFrame frame;
        Engine::Media::DecodedSound sound;
        int frames = 0;
        for (auto next = (*source)->Read(frame, sound); next == Engine::Media::VideoSource::Next::Frame ||
                                                        next == Engine::Media::VideoSource::Next::Sound;
             next = (*source)->Read(frame, sound))
            frames += next == Engine::Media::VideoSource::Next::Frame;
        benchmark::DoNotOptimize(frames);
        decoded += (*source)->Duration();
    }
    state.counters["realtime"] = benchmark::Counter(decoded, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeSample480p)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One frame of the main thread while the video plays: taking the due picture from the decoder and handing
// it to the render texture's feed (the rest of the frame is empty). Between frames the worker is given a
// frame's time to decode, outside the measure.
void BM_PlayingFrameOnTheMainThread(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetScenes().CreateScene("Bench");
    auto& player = Engine::SceneObject::Create("Player").AddComponent<Engine::Media::VideoPlayer>();
    player.isLooping = true;
    player.SetUrl(SamplePath());
    player.Play();
    while (!player.IsPrepared()) {
        runtime.Step(1.0 / 25);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player.Play();
    std::uint64_t shown = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::uint64_t before = player.GetFeed()->Version();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        state.ResumeTiming();
        runtime.Step(1.0 / 25);
        shown += player.GetFeed()->Version() - before;
        ++frames;
    }
    state.counters["pictures_per_frame"] = static_cast<double>(shown) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayingFrameOnTheMainThread)->Iterations(150)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
