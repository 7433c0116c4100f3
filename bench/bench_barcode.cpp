// EAN-13 reading on the barcode corpus (bench/BarcodeCorpus.h): our reader and, side by side on the same
// frames, zbar. The corpus run reports the decode and wrong-code rates and the time per frame of each; the
// timed runs decode 1280x720 frames one after the other, of the corpus or with no code at all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/imgproc.hpp>
#include <zbar.h>

#include "bench/BarcodeCorpus.h"
#include "sdk/barcode/BarcodeReader.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadOurs(const cv::Mat& rgb) {
    static const Sdk::Barcode::BarcodeReader reader;
    auto read = reader.Decode(
        Sdk::Barcode::RgbImageView{rgb.data, rgb.total() * 3, rgb.cols, rgb.rows, int(rgb.step[0])});
    return read && *read ? **read : std::string();
}

std::string ReadZbar(const cv::Mat& rgb) {
    thread_local zbar::ImageScanner scanner = [] {
        zbar::ImageScanner s;
        s.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
        s.set_config(zbar::ZBAR_EAN13, zbar::ZBAR_CFG_ENABLE, 1);
        return s;
    }();
    cv::Mat grey;
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    zbar::Image image(grey.cols, grey.rows, "Y800", grey.data, grey.total());
    if (scanner.scan(image) <= 0) return {};
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol)
        if (symbol->get_type() == zbar::ZBAR_EAN13) return symbol->get_data();
    return {};
}

struct Tally {
    int decoded = 0, wrong = 0;
    double seconds = 0;
    void Read(const std::function<std::string(const cv::Mat&)>& read, const Bench::CorpusFrame& frame) {
        auto start = Clock::now();
        auto text = read(frame.rgb);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        if (text.empty()) return;
        text == frame.ean ? ++decoded : ++wrong;
    }
};

void Barcode_Corpus(benchmark::State& state) {
    Bench::BarcodeCorpus corpus;
    for (auto _ : state) {
        Tally ours, zbar;
        for (int i = 0; i < Bench::BarcodeCorpus::FrameCount; ++i) {
            auto frame = corpus.Frame(i);
            ours.Read(ReadOurs, frame);
            zbar.Read(ReadZbar, frame);
        }
        double n = Bench::BarcodeCorpus::FrameCount;
        state.counters["frames"] = n;
        state.counters["ours_decoded_pct"] = 100 * ours.decoded / n;
        state.counters["ours_wrong"] = ours.wrong;
        state.counters["ours_ms_per_frame"] = 1000 * ours.seconds / n;
        state.counters["zbar_decoded_pct"] = 100 * zbar.decoded / n;
        state.counters["zbar_wrong"] = zbar.wrong;
        state.counters["zbar_ms_per_frame"] = 1000 * zbar.seconds / n;
    }
}

const std::vector<Bench::CorpusFrame>& TimedFrames() {
    static const std::vector<Bench::CorpusFrame> frames = [] {
        Bench::BarcodeCorpus corpus;
        std::vector<Bench::CorpusFrame> kept;
        for (int i = 0; i < 40; ++i) kept.push_back(corpus.Frame(i * 13));
        return kept;
    }();
    return frames;
}

// Labels with no barcode, as when the scanner is pointed at a bottle's front: every pass runs and fails,
// the reader's slowest case.
const std::vector<cv::Mat>& NoCodeFrames() {
    static const std::vector<cv::Mat> frames = [] {
        std::vector<cv::Mat> kept;
        for (const auto& wine : Backend::SampleCatalogue::Generate(21)) {
            if (!wine.InFair()) continue;
            int i = int(kept.size());
            Backend::LabelDesign design{wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur,
                                        wine.ean};
            Sdk::Barcode::Testing::ScenePose pose{
                .heightInFrame = 0.9, .yawDegrees = (i % 7 - 3) * 10.0, .cylinderRadius = 0.4};
            kept.push_back(Sdk::Barcode::Testing::LabelScene::Render(
                Backend::LabelPicture::Draw(design, 300), pose,
                {.blurSigma = 0.8, .light = 0.7, .noiseSigma = 4}, {1280, 720}, std::uint64_t(i) + 1));
            if (kept.size() == 20) break;
        }
        return kept;
    }();
    return frames;
}

void Timed(benchmark::State& state, std::string (*read)(const cv::Mat&)) {
    const auto& frames = TimedFrames();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(read(frames[i++ % frames.size()].rgb));
}

void Barcode_Decode1280x720_Ours(benchmark::State& state) { Timed(state, ReadOurs); }
void Barcode_Decode1280x720_Zbar(benchmark::State& state) { Timed(state, ReadZbar); }

void Barcode_Decode1280x720_Ours_NoCode(benchmark::State& state) {
    const auto& frames = NoCodeFrames();
    std::size_t i = 0, read = 0;
    for (auto _ : state) read += !ReadOurs(frames[i++ % frames.size()]).empty();
    // Any code read here is a wrong one.
    state.counters["codes_read"] = double(read);
}

} // namespace

BENCHMARK(Barcode_Corpus)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Barcode_Decode1280x720_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Barcode_Decode1280x720_Zbar)->Unit(benchmark::kMillisecond);
BENCHMARK(Barcode_Decode1280x720_Ours_NoCode)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
