// The backend's catalogue answers, measured in-process (no HTTP): the app's largest query and a text search.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "backend/server/CatalogueStore.h"
#include "backend/server/SampleSeeder.h"
#include "backend/storage/BackendSchema.h"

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
         std::size_t minBytes) {
    static SeededFolder folder;
    Backend::ConnectionPool pool(folder.path);
    Backend::CatalogueStore catalogue(pool);
    auto query = Backend::WineQuery::FromParameters(parameters);
    for (auto _ : state) {
        auto answer = catalogue.Find(query);
        if (!answer || answer->size() < minBytes) state.SkipWithError("unexpected answer");
        benchmark::DoNotOptimize(answer);
    }
}

void Backend_EightHundredWines(benchmark::State& state) {
    Run(state, {{"customSearch", ""}, {"itemsPerPage", "800"}, {"idVantor", "ZEV21"}}, 1'000'000);
}

void Backend_TextSearchWithChips(benchmark::State& state) {
    Run(state,
        {{"customSearch", "château bordeaux"},
         {"pictoBio", "true"},
         {"itemsPerPage", "800"},
         {"idVantor", "ZEV21"}},
        2);
}

} // namespace

BENCHMARK(Backend_EightHundredWines)->Unit(benchmark::kMillisecond);
BENCHMARK(Backend_TextSearchWithChips)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
