// Analytics events against the backend in this process, over loopback HTTP: the store taking 5,000 events
// from 16 clients at once, and what one event costs the app's main thread (the body built, the request sent
// through the real transport, the answer handled), as CPU time of that thread.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/ApiManager.h"
#include "app/core/Static/AppData.h"
#include "backend/server/BackendServer.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/MemoryPreferences.h"

namespace {

// The server is configured with this object and both benchmarks take the key they send from it, so
// the two sides can't drift apart.
const Backend::BackendSettings Secrets{"bench-api-key", "bench-stock-token", "bench@zev21.test",
                                       "bench-password"};

// Members are initialised in declaration order, and the server's options are made from the folder,
// so `folder` has to stay declared before `server`.
struct RunningBackend {
    static Backend::BackendServer::Options Options(const std::filesystem::path& folder) {
        Backend::BackendServer::Options options;
        options.dataDir = folder.string();
        options.settings = Secrets;
        return options;
    }
    // The process id in the folder's name keeps two runs side by side apart. Whatever an earlier
    // process with the same id left there is removed before Open, so the store starts empty.
    RunningBackend()
        : folder(std::filesystem::temp_directory_path() /
                 ("zev21-bench-analytics-" + std::to_string(::getpid()))),
          server(Options(folder)) {
        std::filesystem::remove_all(folder);
        // A failure returns with `ok` still false and no thread started; callers must test `ok`
        // before using the server, and the destructor then has nothing to stop.
        if (!server.Open() || server.Bind(0) < 0) return;
        thread = std::thread([this] { server.Run(); });
        ok = true;
    }
    // Stop has to come before join, since the thread ends only when Run returns. The folder goes
    // last, once nothing is serving from it.
    ~RunningBackend() {
        if (ok) {
            server.Stop();
            thread.join();
        }
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    Backend::BackendServer server;
    std::thread thread;
    bool ok = false;
};

// Client 3 gives 100000000003, the twelve digits that complete the device id; event 17 gives the
// thirteen-digit ean 3760000000017.
std::string Body(int client, int i) {
    return R"({"deviceId":"9b2f0c1e-4d5a-4b6c-8d7e-)" + std::to_string(100000000000 + client) +
           R"(","data":{"type":"AddToFav","ean":")" + std::to_string(3760000000000 + i) + R"(","add":true}})";
}

void Backend_StoresEventsFrom16Clients(benchmark::State& state) {
    constexpr int Clients = 16, Events = 5000;
    RunningBackend backend;
    if (!backend.ok) return state.SkipWithError("the backend did not start");
    std::int64_t errors = 0, stored = 0;
    for (auto _ : state) {
        // Fresh for each iteration, which therefore sends all 5,000 events again, to the same
        // backend. Threads are joined before these go out of scope.
        std::atomic<int> next{0}, failed{0}, done{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < Clients; ++c)
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", backend.server.Port());
                const httplib::Headers key{{"X-API-KEY", Secrets.apiKey}};
                // The shared counter hands each index to exactly one client, so faster clients
                // simply send more. Each of the 16 stops on its first index past the end, leaving
                // `next` at 5016.
                for (int i = next++; i < Events; i = next++) {
                    // No answer at all and any status but 201 both count as failed.
                    auto answer = client.Post("/api/analytics", key, Body(c, i), "application/json");
                    (answer && answer->status == 201 ? done : failed)++;
                }
            });
        for (auto& client : clients) client.join();
        errors += failed;
        stored += done;
    }
    state.counters["errors"] = static_cast<double>(errors);
    // Only stored events enter the rate, divided by wall time because of UseRealTime.
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(stored), benchmark::Counter::kIsRate);
    if (errors) state.SkipWithError("some events were not stored");
}
// The work is done on other threads while this one waits in join, so its CPU time would say
// little.
BENCHMARK(Backend_StoresEventsFrom16Clients)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void App_OneEventOnTheMainThread(benchmark::State& state) {
    RunningBackend backend;
    if (!backend.ok) return state.SkipWithError("the backend did not start");
    Static::AppSettings settings;
    settings.ApiBaseUrl = backend.server.BaseUrl() + "/api/";
    settings.ApiKey = Secrets.apiKey;
    // The settings are static, shared by the whole process: they are set before the managers exist
    // and reset after the loop.
    Static::AppData::SetSettings(settings);
    Engine::Runtime runtime;
    runtime.SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Main");
    scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
    auto& analytics = scene.CreateObject("AnalyticsManager").AddComponent<Managers::AnalyticsManager>();
    auto& net = runtime.Service<Engine::Net::WebRequests>();
    // One frame before the timing starts, so that the first frame's work is not charged to an
    // event.
    runtime.StepFrames(1, 1.0 / 60);
    std::int64_t events = 0;
    for (auto _ : state) {
        analytics.OnAddFavorite("3760000000017");
        // Frames until the answer is in: the waiting is not the main thread's work (CPU time is counted).
        do {
            net.WaitForActivity(std::chrono::milliseconds(2));
            runtime.StepFrames(1, 1.0 / 60);
        } while (net.InFlightCount() > 0);
        ++events;
    }
    state.counters["events"] = static_cast<double>(events);
    Static::AppData::SetSettings({});
}
BENCHMARK(App_OneEventOnTheMainThread)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
