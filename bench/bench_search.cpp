// The search tab's hot paths on the main thread, headless (the UI model, layout and routines; no drawing):
// a keystroke in the field with the module open, an answer of 800 wines put on screen, and a frame while
// those results scroll, with the heap allocations a scrolling frame makes once every cell was bound.
// Targets: a keystroke under 1 ms; the 800 results in the next frame; a scrolling frame under 2 ms with no
// allocation. The drawn variants also count the frame that shows the change, at 1080 x 1920 off-screen.
#include "bench/AllocationCount.h"
#include "bench/BenchPage.h"

#include "app/api/Models/Wine.h"
#include "app/gui/Components/List/ScrollIndexWineCallback.h"
#include "app/scenes/PageScreens.h"
#include "app/screens/Search/CustomSearchModule.h"
#include "app/screens/Search/SearchScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <ctime>

#include <string>

namespace {

using Module = Modules::SearchModule::Scripts::Custom::CustomSearchModule;

// The search page built into a runtime, alone (headless) or over a drawing stage.
struct SearchStage {
    std::unique_ptr<BenchSupport::Stage> drawn;
    Engine::Runtime own;
    Engine::Runtime& runtime;
    Gui::Screen::MainScene::SearchScreen* screen = nullptr;

    explicit SearchStage(bool draw = false)
        : drawn(draw ? std::make_unique<BenchSupport::Stage>() : nullptr),
          runtime(drawn ? drawn->runtime : own) {
        runtime.SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        if (!drawn) runtime.Service<Engine::UiSystem>().SetScreenSize({1080, 1920});
        Engine::Scenes::RegisterBuilder("SearchBench", [this](Engine::Scene& scene) {
            for (const auto& page : AppScenes::PageScreens::Pages())
                if (std::string(page.key) == "Search") AppScenes::PageScreens::Build(scene, page);
            screen = scene.Find("Search")->GetComponent<Gui::Screen::MainScene::SearchScreen>();
        });
        runtime.GetScenes().Load("SearchBench", Engine::LoadSceneMode::Additive);
        runtime.StepFrames(3, 1.0 / 60);
        screen->Display(true);
        runtime.StepFrames(3, 1.0 / 60);
        screen->DisplaySearchModule();
        runtime.StepFrames(1, 1.0 / 60);
    }
    Module& SearchModule() const { return *screen->searchModule.Get(); }
};

std::shared_ptr<const Module::ResultList> Wines(int count) {
    auto wines = std::make_shared<Module::ResultList>();
    for (int id = 1; id <= count; ++id)
        wines->push_back(std::make_shared<API::Models::Wine>(
            "{\"id\":" + std::to_string(id) + ",\"ean\":\"37600000" + std::to_string(10000 + id) +
            "\",\"libelle\":\"Vin Rouge Côtes-du-Rhône Domaine " + std::to_string(id) +
            " 2019\",\"prixVente\":12.5,\"couleur\":\"Rouge\",\"millesime\":\"2019\"}"));
    return wines;
}

void BM_Keystroke(benchmark::State& state) {
    SearchStage stage;
    auto& keyboard = stage.runtime.Service<Engine::KeyboardFocus>();
    keyboard.FeedText("chateau du r");
    for (auto _ : state) {
        keyboard.FeedText("h");
        keyboard.FeedKey(Engine::Key::Backspace);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);

// From the parsed answer to the frame that shows it.
void BM_ResultsOnScreen(benchmark::State& state) {
    SearchStage stage;
    const auto wines = Wines(800);
    for (auto _ : state) {
        stage.SearchModule().DisplaySearchResults(wines);
        stage.runtime.StepFrames(1, 1.0 / 60);
    }
}
BENCHMARK(BM_ResultsOnScreen)->Unit(benchmark::kMillisecond);

void BM_ScrollingResults(benchmark::State& state) {
    SearchStage stage;
    stage.SearchModule().DisplaySearchResults(Wines(800));
    stage.runtime.StepFrames(2, 1.0 / 60);
    auto* view =
        stage.SearchModule().resultLoopContainer->GetComponentInChildren<Engine::RecyclingScrollView>(true);
    float position = 0;
    const float step = static_cast<float>(state.range(0));
    auto scroll = [&] {
        position = position > 200000 ? 0 : position + step;
        view->SetNormalizedPosition({0, 1 - position / 240000});
        stage.runtime.StepFrames(1, 1.0 / 60);
    };
    for (int i = 0; i < 1700; ++i) { // every row bound once, down the whole list
        position += 150;
        view->SetNormalizedPosition({0, 1 - position / 240000});
        stage.runtime.StepFrames(1, 1.0 / 60);
    }
    position = 0;
    std::size_t before = BenchSupport::allocations;
    std::size_t frames = 0;
    for (auto _ : state) {
        scroll();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames ? double(BenchSupport::allocations - before) / double(frames) : 0;
}
// One result row bound to another wine, as a scrolling frame does for each row that comes into view: where a
// scrolling frame's allocations come from.
void BM_BindOneRow(benchmark::State& state) {
    SearchStage stage;
    stage.SearchModule().DisplaySearchResults(Wines(800));
    stage.runtime.StepFrames(2, 1.0 / 60);
    auto* view =
        stage.SearchModule().resultLoopContainer->GetComponentInChildren<Engine::RecyclingScrollView>(true);
    auto* binder = view->GetCellAt(0)->GetComponent<Gui::Components::List::ScrollIndexWineCallback>();
    for (int row = 0; row < 800; ++row) binder->ScrollCellIndex(row);
    const std::size_t before = BenchSupport::allocations;
    int row = 0;
    std::size_t binds = 0;
    for (auto _ : state) {
        binder->ScrollCellIndex(row = (row + 1) % 800);
        ++binds;
    }
    state.counters["allocations_per_bind"] =
        binds ? double(BenchSupport::allocations - before) / double(binds) : 0;
}
BENCHMARK(BM_BindOneRow)->Unit(benchmark::kMicrosecond);

// Frames that scroll 150 px (new rows come in and their cells are bound again) and frames that stand still.
BENCHMARK(BM_ScrollingResults)->Arg(150)->Arg(0)->Unit(benchmark::kMicrosecond);

// A keystroke with the frame that shows it, drawn: the main thread's time for both.
void BM_KeystrokeDrawn(benchmark::State& state) {
    SearchStage stage(true);
    if (!stage.drawn->renderer) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    auto& keyboard = stage.runtime.Service<Engine::KeyboardFocus>();
    keyboard.FeedText("chateau du r");
    stage.runtime.StepFrames(30, 1.0 / 60);
    double mainThread = 0;
    std::size_t strokes = 0;
    for (auto _ : state) {
        const double before = BenchSupport::ThreadSeconds();
        if (strokes % 2 == 0)
            keyboard.FeedText("h");
        else
            keyboard.FeedKey(Engine::Key::Backspace);
        stage.runtime.Step(1.0 / 60);
        mainThread += BenchSupport::ThreadSeconds() - before;
        glFinish();
        ++strokes;
    }
    state.counters["main_ms"] = strokes ? mainThread * 1e3 / double(strokes) : 0;
}
BENCHMARK(BM_KeystrokeDrawn)->Unit(benchmark::kMicrosecond);

// The same scrolling, drawn at 1080 x 1920 off-screen: the main thread's time a frame.
void BM_ScrollingResultsDrawn(benchmark::State& state) {
    SearchStage stage(true);
    if (!stage.drawn->renderer) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    stage.SearchModule().DisplaySearchResults(Wines(800));
    stage.runtime.StepFrames(2, 1.0 / 60);
    auto* view =
        stage.SearchModule().resultLoopContainer->GetComponentInChildren<Engine::RecyclingScrollView>(true);
    float position = 0;
    auto scroll = [&] {
        position = position > 200000 ? 0 : position + 150;
        view->SetNormalizedPosition({0, 1 - position / 240000});
    };
    for (int i = 0; i < 1700; ++i) {
        scroll();
        stage.runtime.Step(1.0 / 60);
    }
    double mainThread = 0;
    std::size_t frames = 0;
    for (auto _ : state) {
        scroll();
        const double before = BenchSupport::ThreadSeconds();
        stage.runtime.Step(1.0 / 60);
        mainThread += BenchSupport::ThreadSeconds() - before;
        glFinish();
        ++frames;
    }
    state.counters["main_ms"] = frames ? mainThread * 1e3 / double(frames) : 0;
}
BENCHMARK(BM_ScrollingResultsDrawn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
