// Parsing the catalogue API's answer of 800 wines and reading every key: our reader against nlohmann/json.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "backend/catalogue/SampleCatalogue.h"
#include "engine/json/JsonDocument.h"

namespace {

// The text is built on the first call and kept in a function-local static, so both benchmarks
// parse the very same bytes, and building it stays outside their timed loops.
const std::string& EightHundredWines() {
    static const std::string text = [] {
        auto wines = Backend::SampleCatalogue::Generate(21);
        wines.resize(Backend::SampleCatalogue::FairWineCount);
        return Backend::SampleCatalogue::ToJsonArray(wines);
    }();
    return text;
}

// Every key read with its own type, folded into a sum so nothing is optimised away.
double ReadAll(const Engine::Json::JsonValue& value) {
    using Engine::Json::JsonType;
    // Worked example: {"a":[1,true,"xyz"]} gives 1 for the key, then 1 + 1 + 3 for the items, 6 in
    // all. A null falls to the default and adds 0.
    double sum = 0;
    switch (value.Type()) {
    case JsonType::Object:
        for (auto member : value.Members())
            sum += static_cast<double>(member.key.size()) + ReadAll(member.value);
        return sum;
    case JsonType::Array:
        for (auto item : value.Items()) sum += ReadAll(item);
        return sum;
    case JsonType::String:
        return static_cast<double>(value.GetStringView().size());
    case JsonType::Bool:
        return value.GetBool() ? 1 : 0;
    case JsonType::Number:
        return value.GetDouble();
    default:
        return 0;
    }
}

// Follows the same rules as the overload above, so that both libraries are timed on equal work.
double ReadAll(const nlohmann::json& value) {
    if (value.is_object()) {
        double sum = 0;
        for (const auto& [key, member] : value.items())
            sum += static_cast<double>(key.size()) + ReadAll(member);
        return sum;
    }
    if (value.is_array()) {
        double sum = 0;
        for (const auto& item : value) sum += ReadAll(item);
        return sum;
    }
    // get_ref borrows the stored string. A get<std::string>() would copy each one and add that to
    // the time.
    if (value.is_string()) return static_cast<double>(value.get_ref<const std::string&>().size());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number()) return value.get<double>();
    return 0;
}

void Json_ParseAndReadEveryKey(benchmark::State& state) {
    const auto& text = EightHundredWines();
    // One document serves all iterations through Reparse, while the nlohmann benchmark builds a
    // new one each time.
    Engine::Json::JsonDocument document;
    for (auto _ : state) {
        if (!document.Reparse(text)) state.SkipWithError(document.Error().c_str());
        benchmark::DoNotOptimize(ReadAll(document.Root()));
    }
    // Bytes parsed over the whole run, from which the library reports a throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

void Nlohmann_ParseAndReadEveryKey(benchmark::State& state) {
    const auto& text = EightHundredWines();
    for (auto _ : state) {
        // parse throws on malformed text, so no error check follows. The document dies at the end
        // of each iteration, so freeing it is timed too.
        auto document = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(ReadAll(document));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(Json_ParseAndReadEveryKey)->Unit(benchmark::kMillisecond);
BENCHMARK(Nlohmann_ParseAndReadEveryKey)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
