// The scan tab of the running app, headless at 450 x 800 against the local backend in this process, the
// virtual camera filming the back of a sample bottle (its label above its barcode):
// - from the tap on the scan tab to the first camera frame on screen (target: 300 ms);
// - from the photo button to the wine's sheet shown, through the barcode's catalogue look-up (500 ms);
// - the main thread's time a frame with the camera running in label mode, its frames offered to the
//   recognition service (8 ms): mean, 95th percentile and worst. The camera's reads, its tracking and the
//   queries' pictures are made off the main thread; the picture on screen is one texture updated in place.
// And, on the worker that follows a recognised label: starting on the frame sent (the label straightened and
// trained, then found in it), and following it a frame.
#include "app/core/Managers/MainManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "backend/recognition/LabelPicture.h"
#include "bench/HeadlessApp.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/CameraBackground.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/cloud/CloudTargetFollower.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <optional>
#include <vector>

namespace {

using BenchSupport::HeadlessApp;
using Clock = std::chrono::steady_clock;

// A returning visitor who has seen the scanning tutorial and allowed the camera, at the home page.
constexpr const char* ToHome =
    R"(camera virtual:sample-bottles/3395711074431.png?distance=0.14&width=0.07&curvature=0.06
set-pref CguAccepted_2021 1
set-pref LegalAge21 42
set-pref FirstTime21 1
set-pref TutorialWatched21 1
set-pref Platform.CameraPermission granted
wait-for Home 20
wait-for Nos coups de cœur 20
wait 2
)";

bool CameraFrameShown(Engine::Runtime& runtime) {
    Engine::Scene* ar = runtime.GetScenes().GetByName(Managers::MainManager::ARSCENE_NAME);
    Engine::SceneObject* camera = ar ? ar->Find("AR Camera") : nullptr;
    auto* background = camera ? camera->GetComponent<Engine::CameraBackground>() : nullptr;
    return background && background->GetTexture();
}

bool ScreenShown(const char* key) {
    auto* gui = Managers::GuiManager::Instance();
    auto* screen = gui ? gui->GetScreen(key) : nullptr;
    return screen && screen->IsDisplay();
}

double Milliseconds(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The app at the home page, or why not.
std::unique_ptr<HeadlessApp> AtHome(const BenchSupport::AppBackend& backend, std::string& error) {
    if (!backend.server) {
        error = "the backend did not start";
        return nullptr;
    }
    auto app = HeadlessApp::Start(backend, error);
    if (!app) return nullptr;
    if (std::string failure = app->Drive(ToHome); !failure.empty()) {
        error = "the home page was not reached: " + failure;
        return nullptr;
    }
    return app;
}

void BM_ScanTabTapToFirstCameraFrame(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-scan");
    std::string error;
    auto app = AtHome(backend, error);
    if (!app) return state.SkipWithError(error.c_str());
    Engine::Scenes& scenes = app->runtime.GetScenes();
    const std::string ar = Managers::MainManager::ARSCENE_NAME;
    double worst = 0, asked = 0, loaded = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (const std::string failure = app->Drive("tap Scanner\n"); !failure.empty())
            return state.SkipWithError(("the scan tab was not tapped: " + failure).c_str());
        // The stages on the way: the AR scene asked for, built, then the camera's first frame drawn.
        std::optional<double> askedAt, loadedAt;
        if (!app->FramesUntil([&] {
                if (!askedAt && scenes.GetLoadState(ar) != Engine::SceneLoadState::NotLoaded)
                    askedAt = Milliseconds(start);
                if (!loadedAt && scenes.IsLoaded(ar)) loadedAt = Milliseconds(start);
                return CameraFrameShown(app->runtime);
            }))
            return state.SkipWithError("no camera frame came");
        const double ms = Milliseconds(start);
        worst = std::max(worst, ms);
        asked += askedAt.value_or(ms);
        loaded += loadedAt.value_or(ms);
        state.SetIterationTime(ms / 1e3);
        // Back home, the AR scene gone, for the next tap.
        if (!app->Drive("tap Accueil\nwait-for Home\nwait 1\n").empty() ||
            !app->FramesUntil([&] { return !scenes.IsLoaded(ar); }))
            return state.SkipWithError("the AR scene did not go");
    }
    state.counters["worst_ms"] = worst;
    state.counters["scene_asked_ms"] = asked / double(state.iterations());
    state.counters["scene_built_ms"] = loaded / double(state.iterations());
}
BENCHMARK(BM_ScanTabTapToFirstCameraFrame)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PhotoButtonToSheet(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-scan");
    std::string error;
    auto app = AtHome(backend, error);
    if (!app) return state.SkipWithError(error.c_str());
    if (const std::string failure =
            app->Drive("tap Scanner\nwait-for Trois façons de scanner 20\ntap J’ai compris\n"
                       "tap Code-barres\nwait-for Prendre la photo\nwait 1\n");
        !failure.empty())
        return state.SkipWithError(("the barcode mode was not reached: " + failure).c_str());
    double worst = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (const std::string failure = app->Drive("tap Prendre la photo\n"); !failure.empty())
            return state.SkipWithError(("the photo button was not pressed: " + failure).c_str());
        if (!app->FramesUntil([] { return ScreenShown("Wine"); }))
            return state.SkipWithError("no sheet came");
        const double ms = Milliseconds(start);
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1e3);
        if (!app->Drive("wait 1\nback\nwait 1\nwait-for Prendre la photo\n").empty())
            return state.SkipWithError("the scanner did not come back");
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PhotoButtonToSheet)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();

// The main thread's time of the frames measured, in milliseconds: mean, 95th percentile and worst.
void ReportFrames(benchmark::State& state, std::vector<double> spent) {
    if (spent.empty()) return;
    state.counters["main_ms"] = std::accumulate(spent.begin(), spent.end(), 0.0) * 1e3 / double(spent.size());
    std::sort(spent.begin(), spent.end());
    state.counters["p95_main_ms"] = spent[spent.size() * 95 / 100] * 1e3;
    state.counters["worst_main_ms"] = spent.back() * 1e3;
}

void BM_ScanTabFrame(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-scan");
    std::string error;
    auto app = AtHome(backend, error);
    if (!app) return state.SkipWithError(error.c_str());
    if (const std::string failure =
            app->Drive("tap Scanner\nwait-for Trois façons de scanner 20\ntap J’ai compris\nwait 2\n");
        !failure.empty())
        return state.SkipWithError(("the scan tab was not reached: " + failure).c_str());
    if (!CameraFrameShown(app->runtime)) return state.SkipWithError("the camera is not running");
    std::vector<double> spent;
    spent.reserve(state.max_iterations);
    for (auto _ : state) {
        const double start = HeadlessApp::ThreadSeconds();
        app->Frame();
        spent.push_back(HeadlessApp::ThreadSeconds() - start);
    }
    ReportFrames(state, std::move(spent));
}
// Ten seconds of frames at 60 a second.
BENCHMARK(BM_ScanTabFrame)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, over the first second from the camera's first frame on screen, the scan tab opened afresh
// each time: what the session's start costs the frames that follow it.
void BM_ScanTabFirstSecond(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-scan");
    std::string error;
    auto app = AtHome(backend, error);
    if (!app) return state.SkipWithError(error.c_str());
    Engine::Scenes& scenes = app->runtime.GetScenes();
    std::vector<double> spent;
    for (auto _ : state) {
        if (!app->Drive("tap Scanner\n").empty() ||
            !app->FramesUntil([&] { return CameraFrameShown(app->runtime); }))
            return state.SkipWithError("no camera frame came");
        for (int frame = 0; frame < 60; ++frame) {
            const double start = HeadlessApp::ThreadSeconds();
            app->Frame();
            spent.push_back(HeadlessApp::ThreadSeconds() - start);
        }
        state.PauseTiming();
        if (!app->Drive("tap Accueil\nwait-for Home\nwait 1\n").empty() ||
            !app->FramesUntil([&] { return !scenes.IsLoaded(Managers::MainManager::ARSCENE_NAME); }))
            return state.SkipWithError("the AR scene did not go");
        state.ResumeTiming();
    }
    ReportFrames(state, std::move(spent));
}
BENCHMARK(BM_ScanTabFirstSecond)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// A bottle's label filmed by a hand that drifts a little: the frames, and the label's corners in the first.
struct FilmedLabel {
    std::vector<Sdk::Ar::CameraFrame> frames;
    std::array<cv::Point2f, 4> corners;

    FilmedLabel() {
        const Sdk::Ar::VirtualPicture label{
            Backend::LabelPicture::Draw(
                {"Domaine des Essais", "Côtes de Test", "2020", "Rouge", "3395711074431"}, 600),
            0.07, 0.06};
        Sdk::Ar::VirtualShot near, drifted;
        near.distance = drifted.distance = 0.2;
        drifted.offsetX = 0.01;
        drifted.turn = 3;
        Sdk::Ar::VirtualCamera camera({label}, Sdk::Ar::VirtualPath().Add(0, near).Add(2, drifted), {});
        const auto first = Sdk::Ar::VirtualRenderer::Corners(label, camera.NextShot(), camera.Lens());
        for (std::size_t i = 0; i < 4; ++i) corners[i] = cv::Point2f(first[i]);
        for (int i = 0; i < 60; ++i) frames.push_back(*camera.Grab());
    }
};

void BM_CloudLabelStart(benchmark::State& state) {
    const FilmedLabel filmed;
    Sdk::Ar::Cloud::CloudTargetFollower follower;
    for (auto _ : state) {
        follower.Follow("3395711074431_front", filmed.frames[0], filmed.corners);
        follower.WaitIdle();
        if (follower.Update()) return state.SkipWithError("the label was lost at its own frame");
    }
}
BENCHMARK(BM_CloudLabelStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CloudLabelFollowFrame(benchmark::State& state) {
    const FilmedLabel filmed;
    Sdk::Ar::Cloud::CloudTargetFollower follower;
    std::size_t next = filmed.frames.size();
    for (auto _ : state) {
        if (next == filmed.frames.size()) {
            state.PauseTiming();
            follower.Follow("3395711074431_front", filmed.frames[0], filmed.corners);
            follower.WaitIdle();
            next = 1;
            state.ResumeTiming();
        }
        follower.Submit(filmed.frames[next++]);
        follower.WaitIdle();
        if (follower.Update()) return state.SkipWithError("the label was lost while in view");
    }
}
BENCHMARK(BM_CloudLabelFollowFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
