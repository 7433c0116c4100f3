// Saved lists: a history of 51 EANs and 500 favourites of 1 KB of wine JSON each, encoded and decoded
// in memory, and saved to and loaded from a file without the disk sync.
#include "engine/nrbf/SavedListCodec.h"
#include "engine/nrbf/SavedListFile.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

using namespace Engine::Nrbf;

SavedList History() {
    SavedList list;
    list.kind = SavedListKind::History;
    // Thirteen-digit strings 17 apart, from 3270000000000 to 3270000000850, with no duplicates.
    for (int i = 0; i < 51; ++i) list.strings.push_back(std::to_string(3270000000000LL + i * 17));
    return list;
}

// Dumps the wine once with an empty description to measure it, then pads the description so that
// the second dump is exactly 1024 bytes.
std::string WineJson(int id) {
    nlohmann::json wine{{"id", id},
                        {"zev21", true},
                        {"ean", std::to_string(3760000000000LL + id)},
                        {"year", "2019"},
                        {"designation", "Vin Rouge Château Exemple " + std::to_string(id)},
                        {"stockStatus", 4},
                        {"description", ""}};
    auto text = wine.dump();
    // A first dump of 150 bytes would get 874 of padding. An 'x' needs no JSON escape, so each
    // adds one byte. The first dump must stay within 1024, as the subtraction is unsigned.
    wine["description"] = std::string(1024 - text.size(), 'x');
    return wine.dump();
}

SavedList Favorites() {
    SavedList list;
    list.kind = SavedListKind::Favorites;
    for (int i = 0; i < 500; ++i) list.strings.push_back(WineJson(i));
    return list;
}

SavedList ListFor(int which) { return which == 0 ? History() : Favorites(); }

void Encode(benchmark::State& state) {
    auto list = ListFor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SavedListCodec::Encode(list));
}

void Decode(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed.
    auto bytes = SavedListCodec::Encode(ListFor(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(SavedListCodec::Decode(bytes));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The process id in the folder's name keeps concurrent runs apart. Callers remove the parent
// folder when done, and the next call creates it again.
std::filesystem::path BenchFile() {
    auto folder = std::filesystem::temp_directory_path() / ("zev21-bench-nrbf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / "list.json";
}

void SaveUnsynced(benchmark::State& state) {
    auto list = ListFor(static_cast<int>(state.range(0)));
    auto path = BenchFile();
    // Every iteration saves to the same path, so all but the first replace an existing file.
    for (auto _ : state)
        benchmark::DoNotOptimize(SavedListFile::Save(path, list, Engine::AtomicFile::Sync::None));
    std::filesystem::remove_all(path.parent_path());
}

void Load(benchmark::State& state) {
    auto list = ListFor(static_cast<int>(state.range(0)));
    auto path = BenchFile();
    // The file must exist before the loop. After a failed save the loop runs no iterations, but
    // control still reaches the clean-up below.
    if (!SavedListFile::Save(path, list, Engine::AtomicFile::Sync::None))
        state.SkipWithError("cannot save the list");
    for (auto _ : state) benchmark::DoNotOptimize(SavedListFile::Load(path, list.kind));
    std::filesystem::remove_all(path.parent_path());
}

// Argument 0: the history of 51 EANs; 1: the 500 favourites.
BENCHMARK(Encode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Decode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(SaveUnsynced)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
