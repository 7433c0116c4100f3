// The backend's catalogue answers, measured in-process (no HTTP): the app's largest query (kept between
// requests), the same wines queried afresh, and a text search with a chip.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "backend/server/CatalogueStore.h"
#include "backend/server/SampleSeeder.h"
#include "backend/storage/BackendSchema.h"
#include "engine/json/JsonDocument.h"

namespace {

struct SeededFolder {
    SeededFolder() : path((std::filesystem::temp_directory_path() / "zev21-bench-backend.sqlite").string()) {
        std::filesystem::remove(path);
        Backend::SqliteDatabase db(path);
        Backend::BackendSchema::Create(db);
        Backend::SampleSeeder::SeedIfEmpty(db, 21);
    }
    ~SeededFolder() { std::filesystem::remove(path); }
    std::string path;
};

void Run(benchmark::State& state, const std::multimap<std::string, std::string>& parameters,
         std::size_t minWines) {
    static SeededFolder folder;
    Backend::ConnectionPool pool(folder.path);
    Backend::CatalogueStore catalogue(pool);
    auto query = Backend::WineQuery::FromParameters(parameters);
    // A query that finds nothing measures nothing: the answer is checked once, outside the timing.
    auto first = catalogue.Find(query);
    auto found = first ? Engine::Json::JsonDocument::Parse(*first).Root().Size() : 0;
    state.counters["wines"] = static_cast<double>(found);
    if (found < minWines) return state.SkipWithError("too few wines found");
    for (auto _ : state) {
        auto answer = catalogue.Find(query);
        if (!answer) state.SkipWithError("no answer");
        benchmark::DoNotOptimize(answer);
    }
}

void Backend_EightHundredWines(benchmark::State& state) {
    Run(state, {{"customSearch", ""}, {"itemsPerPage", "800"}, {"idVantor", "ZEV21"}}, 800);
}

// A price range that holds every wine: the same answer, built from the database each time.
void Backend_EightHundredWinesQueried(benchmark::State& state) {
    Run(state, {{"prixVente[between]", "0..100000"}, {"itemsPerPage", "800"}, {"idVantor", "ZEV21"}}, 800);
}

void Backend_TextSearchWithChips(benchmark::State& state) {
    Run(state,
        {{"customSearch", "château"}, {"pictoBio", "true"}, {"itemsPerPage", "800"}, {"idVantor", "ZEV21"}},
        10);
}

} // namespace

BENCHMARK(Backend_EightHundredWines)->Unit(benchmark::kMillisecond);
BENCHMARK(Backend_EightHundredWinesQueried)->Unit(benchmark::kMillisecond);
BENCHMARK(Backend_TextSearchWithChips)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
