// The home page against the local backend in this process: from the moment the app comes back to its home
// page with a working connection (the end of the start-up road) to a frame drawn with every category's
// strip filled (names, prices, pictograms; the pictures may still be on their way). The wine answers are
// not kept between runs, so each run asks the backend for every category. Target: 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "app/screens/Home/HomePageManager.h"
#include "app/screens/Home/UI_HomePageCategory.h"
#include "bench/AppBackend.h"
#include "engine/core/Find.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

namespace {

bool AllStripsFilled() {
    const auto blocks = Engine::FindObjectsOfType<Home::UI_HomePageCategory>();
    if (blocks.empty()) return false;
    for (const auto* block : blocks)
        if (!block->list || block->list->GetObjectList().empty()) return false;
    return true;
}

void Home_CategoriesOnScreen(benchmark::State& state) {
    BenchSupport::AppBackend backend("zev21-bench-home");
    if (!backend.server) return state.SkipWithError("the backend did not start");
    Engine::Runtime runtime;
    AppScenes::Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(), ZEV21_FONT_FOLDER);
    auto context = Engine::Render::OffscreenContext::Create(450, 800);
    if (!context) return state.SkipWithError("no off-screen GL context");
    Engine::Render::Renderer renderer(runtime, *context);
    runtime.Service<Engine::UiSystem>().SetScreenSize({450, 800});
    AppScenes::AppSetup::Options options{backend.AppConfig(), (backend.folder / "app").string(), false};
    if (AppScenes::AppSetup::Start(runtime, options) != AppScenes::AppSetup::Result::Started)
        return state.SkipWithError("the app did not start");
    auto& net = runtime.Service<Engine::Net::WebRequests>();
    const auto until = [&](auto done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            net.WaitForActivity(std::chrono::milliseconds(1));
            runtime.Step(1.0 / 60);
        }
        return done();
    };
    // The start-up road: the probe answered, the first home page built.
    if (!until([] { return AllStripsFilled(); })) return state.SkipWithError("the home page never filled");
    std::size_t categories = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (auto* wines = Managers::WineManager::Instance()) wines->ClearCachedApiResponse();
        state.ResumeTiming();
        Managers::ReturnToHomeServices::Current().reloadHomePage();
        // The old blocks go at once: filled strips now are the new page's.
        if (!until([] { return AllStripsFilled(); })) state.SkipWithError("the home page did not fill again");
        runtime.Step(1.0 / 60); // the frame that shows them
        categories = Engine::FindObjectsOfType<Home::UI_HomePageCategory>().size();
    }
    state.counters["categories"] = static_cast<double>(categories);
}
BENCHMARK(Home_CategoriesOnScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
