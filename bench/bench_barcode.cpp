// EAN-13 reading on the barcode corpus (bench/BarcodeCorpus.h): our reader and, side by side on the same
// frames, zbar. The corpus run reports the decode and wrong-code rates and the time per frame of each; the
// timed runs decode 1280x720 frames one after the other, of the corpus or with no code at all (one run for
// each kind of frame without a code).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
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

// Frames with no barcode, of one kind (Bench::BarcodeCorpus::NoCodeFrame): most frames the scanner sees,
// where the reader must give up quickly.
const std::vector<cv::Mat>& NoCodeFrames(std::string_view kind) {
    static std::map<std::string, std::vector<cv::Mat>, std::less<>> frames;
    auto& kept = frames[std::string(kind)];
    if (kept.empty()) {
        Bench::BarcodeCorpus corpus;
        for (int i = 0; i < 20; ++i) kept.push_back(corpus.NoCodeFrame(kind, i));
    }
    return kept;
}

void Timed(benchmark::State& state, std::string (*read)(const cv::Mat&)) {
    const auto& frames = TimedFrames();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(read(frames[i++ % frames.size()].rgb));
}

void Barcode_Decode1280x720_Ours(benchmark::State& state) { Timed(state, ReadOurs); }
void Barcode_Decode1280x720_Zbar(benchmark::State& state) { Timed(state, ReadZbar); }

void Barcode_Decode1280x720_Ours_NoCode(benchmark::State& state, std::string_view kind) {
    const auto& frames = NoCodeFrames(kind);
    std::size_t i = 0, read = 0;
    for (auto _ : state) read += !ReadOurs(frames[i++ % frames.size()]).empty();
    // Any code read here is a wrong one.
    state.counters["codes_read"] = double(read);
}

} // namespace

BENCHMARK(Barcode_Corpus)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(Barcode_Decode1280x720_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(Barcode_Decode1280x720_Zbar)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Barcode_Decode1280x720_Ours_NoCode, flat, "flat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Barcode_Decode1280x720_Ours_NoCode, noisy, "noisy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Barcode_Decode1280x720_Ours_NoCode, clutter, "clutter")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Barcode_Decode1280x720_Ours_NoCode, label, "label")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Barcode_Decode1280x720_Ours_NoCode, text, "text")->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
