// A wine search answered with 800 wines: the reply parsed, 800 Wine records built and handed to the caller;
// the same search answered again from the response cache; and the heap held by one Wine record.
#include "app/api/ApiHelpers.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Static/AppData.h"
#include "backend/catalogue/SampleCatalogue.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/net/WebResponse.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
// Counted only while the memory is measured, so that the timings pay nothing for it.
bool g_counting = false;
std::int64_t g_liveBytes = 0;
} // namespace

// Counts the bytes alive through malloc's family (block sizes as malloc rounds them).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    if (g_counting) g_liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (p && g_counting) g_liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

using Managers::WineManager;

constexpr int WineCount = 800;

std::string FairAnswer() {
    auto wines = Backend::SampleCatalogue::Generate(21);
    std::erase_if(wines, [](const auto& wine) { return !wine.InFair(); });
    wines.resize(WineCount);
    return Backend::SampleCatalogue::ToJsonArray(wines);
}

struct Fixture {
    Engine::Runtime runtime;
    std::shared_ptr<Engine::Net::FakeTransport> fake = std::make_shared<Engine::Net::FakeTransport>();
    WineManager* wines = nullptr;
    std::string url;

    Fixture() {
        Static::AppSettings settings;
        settings.ApiBaseUrl = "http://catalogue.test/api/";
        Static::AppData::SetSettings(settings);
        runtime.Service<Engine::Net::WebRequests>().SetTransport(fake);
        Engine::Scene& scene = runtime.GetScenes().CreateScene("Main");
        scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        wines = &scene.CreateObject("WineManager").AddComponent<WineManager>();
        url = API::ApiHelpers::CustomSearchWineUrl("chateau");
        fake->Respond(Engine::Net::HttpMethod::Get, url, {.body = FairAnswer()});
        runtime.StepFrames(1, 1.0 / 60);
    }

    // Sends the search and steps frames until it is answered.
    std::size_t SearchAndWait() {
        std::size_t found = 0;
        bool done = false;
        wines->SearchWine("chateau", [&](std::shared_ptr<const WineManager::WineList> list) {
            found = list ? list->size() : 0;
            done = true;
        });
        while (!done) runtime.StepFrames(1, 1.0 / 60);
        return found;
    }
};

void BM_SearchAnswered800Wines(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Freeing the previous answer's records is not part of answering.
        state.PauseTiming();
        fixture.wines->ClearCachedApiResponse();
        state.ResumeTiming();
        if (fixture.SearchAndWait() != WineCount) state.SkipWithError("the answer did not hold 800 wines");
    }
}
BENCHMARK(BM_SearchAnswered800Wines)->Unit(benchmark::kMillisecond);

void BM_SearchAnsweredFromCache(benchmark::State& state) {
    Fixture fixture;
    fixture.SearchAndWait();
    for (auto _ : state) {
        std::size_t found = 0;
        fixture.wines->SearchWine("chateau", [&](std::shared_ptr<const WineManager::WineList> list) {
            found = list ? list->size() : 0;
        });
        if (found != WineCount) state.SkipWithError("not answered from the cache");
    }
}
BENCHMARK(BM_SearchAnsweredFromCache)->Unit(benchmark::kMicrosecond);

// Handling the answer alone, as the lookup does when it arrives: parsed and turned into 800 records handed
// back (what the search above adds is the request machinery of the scripted transport, copying the canned
// body).
void BM_ParseAndBuild800Wines(benchmark::State& state) {
    // As the request layer hands a body over: with room for the parser past its end.
    std::string answer = FairAnswer();
    Engine::Net::WebResponse::KeepSlack(answer);
    for (auto _ : state) {
        auto built = WineManager::ParsedSearchWineResult(answer);
        if (built.size() != WineCount) state.SkipWithError("the answer did not hold 800 wines");
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ParseAndBuild800Wines)->Unit(benchmark::kMillisecond);

// The heap bytes a built Wine keeps (its strings, lists and bookkeeping), over 800 sample wines.
void BM_MemoryPerWine(benchmark::State& state) {
    const std::string answer = FairAnswer();
    const auto document = Engine::Json::JsonDocument::Parse(answer);
    std::vector<std::string> texts;
    for (Engine::Json::JsonValue node : document.Root().Items()) texts.push_back(node.RawJson());
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::shared_ptr<API::Models::Wine>> built;
        built.reserve(texts.size());
        g_counting = true;
        const std::int64_t before = g_liveBytes;
        for (const std::string& text : texts) built.push_back(std::make_shared<API::Models::Wine>(text));
        bytes = g_liveBytes - before;
        g_counting = false;
    }
    state.counters["bytesPerWine"] = static_cast<double>(bytes) / static_cast<double>(texts.size());
    state.counters["jsonBytesPerWine"] =
        static_cast<double>(answer.size()) / static_cast<double>(texts.size());
}
BENCHMARK(BM_MemoryPerWine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
