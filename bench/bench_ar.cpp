// The AR platform on one core (OpenCV's own threads off with cv::setNumThreads(1)): finding a page of a
// 40-page dataset in a frame, following it to the next frame, coded markers, and loading the dataset, at
// 640x480 and 1280x720. Frames come from the virtual camera over the sample catalogue's pages.
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/markers/MarkerDetector.h"
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "sdk/ar/targets/TargetFollower.h"
#include "sdk/ar/targets/TargetTrainer.h"
#include "tools/zev21-dataset/CataloguePages.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <unistd.h>

namespace {

// Frame photographs page 12, so there must be at least that many.
constexpr int Pages = 40;

// Everything the benchmarks share, built once: the page pictures, the dataset trained from them,
// its index, and the dataset saved to disk for the loading benchmark.
struct Corpus {
    std::vector<Sdk::Ar::VirtualPicture> pages;
    std::shared_ptr<const Sdk::Ar::DataSet> dataSet;
    std::shared_ptr<const Sdk::Ar::TargetIndex> index;
    std::filesystem::path file;

    // Turning OpenCV's threads off here covers every benchmark, because each one reaches the
    // corpus before its timed loop begins.
    Corpus() {
        cv::setNumThreads(1);
        std::vector<Sdk::Ar::ImageTarget> targets;
        for (int n = 1; n <= Pages; ++n) {
            // Page n lands at index n - 1. The picture and its target take the same printed width,
            // so the rendered page and the trained one agree on physical size.
            pages.push_back({Tools::CataloguePages::Page(n), Tools::CataloguePages::PrintedWidth, 0});
            targets.push_back({Tools::CataloguePages::TargetName(n), Tools::CataloguePages::PrintedWidth,
                               Sdk::Ar::TargetKind::Page,
                               Sdk::Ar::TargetTrainer::Train(pages.back().rgb).Value()});
        }
        dataSet = std::make_shared<Sdk::Ar::DataSet>(std::move(targets));
        // The index takes a list of datasets; here the list holds the one, shared rather than
        // copied.
        index = std::make_shared<Sdk::Ar::TargetIndex>(
            std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{dataSet});
        // A base name without extension: the dataset is stored as a .xml and a .dat beside each
        // other, and Load is given this same base name.
        file = std::filesystem::temp_directory_path() / ("zev21-bench-ar-" + std::to_string(getpid()));
        (void)dataSet->Save(file);
    }
    // Runs at program exit. The error_code overloads keep a file that is already gone from
    // throwing out of a destructor.
    ~Corpus() {
        std::error_code error;
        std::filesystem::remove(file.string() + ".xml", error);
        std::filesystem::remove(file.string() + ".dat", error);
    }
};

// Built on the first call, which is slow as it trains all the pages; call it before a timed loop,
// not first inside one.
const Corpus& TheCorpus() {
    static const Corpus corpus;
    return corpus;
}

Sdk::Ar::CameraIntrinsics Lens(int width, int height) {
    return Sdk::Ar::CameraIntrinsics::FromFieldOfView(width, height, 60);
}

// Page 12 seen at 35 cm, tilted 20 degrees, as a hand-held camera gives it.
cv::Mat Frame(int width, int height, double shift = 0) {
    // Lengths are in metres: 0.35 is the 35 cm, and a shift of 0.004 moves the camera's view by 4
    // mm.
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.35, shot.tilt = 20, shot.turn = 5, shot.offsetX = shift, shot.noise = 3,
    shot.jpegQuality = 85;
    // Index 11 is page 12, as the pages are numbered from 1.
    const cv::Mat rgb =
        Sdk::Ar::VirtualRenderer::Render(TheCorpus().pages[11], shot, Lens(width, height), {}, 1);
    cv::Mat gray;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

void BM_Detect(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Sdk::Ar::TargetDetector detector(TheCorpus().index);
    const cv::Mat gray = Frame(width, height);
    std::size_t found = 0;
    // The count is kept for the check below, which accepts exactly one sighting: a missed page or
    // a second, false one both fail the run.
    for (auto _ : state) found = detector.Detect(gray).size();
    if (found != 1) state.SkipWithError("the page was not found");
}
BENCHMARK(BM_Detect)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

void BM_Follow(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    Sdk::Ar::TargetDetector detector(TheCorpus().index);
    const cv::Mat a = Frame(width, height), b = Frame(width, height, 0.004);
    // Detection runs once, untimed, to give the follower its starting sighting in frame `a`.
    auto found = detector.Detect(a);
    if (found.size() != 1) return state.SkipWithError("the page was not found");
    Sdk::Ar::TargetFollower follower;
    // The size of the picture the found target was trained on, taken from its features; the
    // reference stays valid because the corpus owns the index.
    const auto& features = TheCorpus().index->Target(found[0].target).features;
    const cv::Size reference(features.width, features.height);
    Sdk::Ar::TargetSighting sighting = found[0];
    // Seeded with `a`, so the first pass has to go from `a` to `b`, which is why `forth` starts
    // true.
    follower.Seed(a, sighting);
    bool forth = true;
    for (auto _ : state) {
        // Back and forth between two frames 4 mm apart.
        if (!follower.Follow(forth ? a : b, forth ? b : a, sighting, reference))
            return state.SkipWithError("the page was lost");
        forth = !forth;
    }
}
BENCHMARK(BM_Follow)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

void BM_Markers(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    cv::Mat gray = Frame(width, height);
    // The marker is drawn into the frame's top left corner. Its side and the rectangle's must be
    // equal for the copy: at 640x480 both are 120, covering pixels 10 to 129 each way.
    Sdk::Ar::MarkerDetector::Draw(7, height / 4).copyTo(gray(cv::Rect(10, 10, height / 4, height / 4)));
    Sdk::Ar::MarkerDetector markers;
    std::size_t found = 0;
    for (auto _ : state) found = markers.Detect(gray).size();
    if (found != 1) state.SkipWithError("the marker was not found");
}
BENCHMARK(BM_Markers)->Args({640, 480})->Args({1280, 720})->Unit(benchmark::kMillisecond);

// Both files of the 40-page dataset read and checked; the counter is the memory the loaded dataset holds.
void BM_LoadDataSet(benchmark::State& state) {
    // Fetched before the loop, so that training and saving are not timed.
    const Corpus& corpus = TheCorpus();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto loaded = Sdk::Ar::DataSet::Load(corpus.file);
        if (!loaded) return state.SkipWithError(loaded.ErrorText().c_str());
        bytes = loaded->MemoryBytes();
    }
    state.counters["dataset_bytes"] = static_cast<double>(bytes);
    // The size of the .dat alone; the .xml is not counted.
    state.counters["file_bytes"] =
        static_cast<double>(std::filesystem::file_size(corpus.file.string() + ".dat"));
}
BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond);

// What activating the dataset costs the tracker once: the index of all targets and the grouped matcher.
void BM_ActivateDataSet(benchmark::State& state) {
    const Corpus& corpus = TheCorpus();
    for (auto _ : state) {
        // Only the pointer to the loaded dataset is copied, so no loading is timed; building the
        // index and the detector is, and so is destroying them at the end of each pass.
        auto index = std::make_shared<Sdk::Ar::TargetIndex>(
            std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{corpus.dataSet});
        Sdk::Ar::TargetDetector detector(index);
        benchmark::DoNotOptimize(detector);
    }
}
BENCHMARK(BM_ActivateDataSet)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
