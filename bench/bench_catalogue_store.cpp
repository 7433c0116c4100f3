// The catalogue file store against the local backend over loopback HTTP: a dataset whose stored version has
// not moved (one metadata read, the files already on the device), and a dataset downloaded afresh (its
// target list and feature data, the size of a 40-page catalogue's, fetched to ".part" files, checked and
// installed).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <httplib.h>

#include "app/ar/Datasets/DatasetManager.h"
#include "app/core/Static/AppData.h"
#include "backend/server/BackendServer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"

namespace {

// Features of 40 pages of about 50 KB each; the target list names them.
constexpr std::size_t FeatureBytes = 40 * 50 * 1024;

class StoreRig {
public:
    StoreRig() : _dir(std::filesystem::temp_directory_path() / "zev21-bench-catalogue-store") {
        std::filesystem::remove_all(_dir);
        _server = std::make_unique<Backend::BackendServer>(Backend::BackendServer::Options{
            (_dir / "backend").string(),
            {"bench-key", "bench-token", "bench@zev21.test", "bench-password"},
            21,
            false,
            {}});
        if (!_server->Open() || _server->Bind(0) < 0) return;
        _thread = std::thread([this] { _server->Run(); });
        std::string features(FeatureBytes, '\0');
        std::mt19937 random(21);
        for (auto& byte : features) byte = static_cast<char>(random());
        httplib::Client client("127.0.0.1", _server->Port());
        std::string targets = "<targets>";
        for (int page = 1; page <= 40; ++page)
            targets += "<target name=\"national-p" + std::to_string(page) + "\"/>";
        targets += "</targets>";
        _ready = client.Put("/files/data/zev21/Datasets21/national.xml", {{"X-Meta-Cache-Control", "0"}},
                            targets, "application/xml") &&
                 client.Put("/files/data/zev21/Datasets21/national.dat", {{"X-Meta-Cache-Control", "0"}},
                            features, "application/octet-stream");
        Static::AppSettings settings;
        settings.FileStorageUrl = "http://127.0.0.1:" + std::to_string(_server->Port()) + "/files/";
        settings.CloudStorageRoot = "zev21";
        Static::AppData::SetSettings(settings);
    }
    ~StoreRig() {
        if (_thread.joinable()) {
            _server->Stop();
            _thread.join();
        }
        std::filesystem::remove_all(_dir);
    }
    bool Ready() const { return _ready; }
    std::filesystem::path AppData() const { return _dir / "app"; }

private:
    std::filesystem::path _dir;
    std::unique_ptr<Backend::BackendServer> _server;
    std::thread _thread;
    bool _ready = false;
};

// One run of the app that asks for the dataset: gives false when it did not succeed.
bool AskForDataset(const std::filesystem::path& data) {
    Engine::Runtime runtime;
    Engine::Application::Settings app;
    app.dataDir = data.string();
    runtime.SetService(std::make_shared<Engine::Application>(app));
    DatasetManager* manager = nullptr;
    Engine::Scenes::RegisterBuilder("Bench", [&](Engine::Scene& scene) {
        manager = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
    });
    runtime.GetScenes().Load("Bench");
    runtime.StepFrames(1, 1.0 / 60);
    bool done = false, success = false;
    manager->GetDataset("national", [&](bool ok, const std::string&) { done = true, success = ok; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        runtime.StepFrames(1, 1.0 / 60);
        runtime.Service<Engine::Net::WebRequests>().WaitForActivity(std::chrono::milliseconds(1));
    }
    runtime.NotifyQuit();
    return success;
}

void CatalogueStore_UpToDate(benchmark::State& state) {
    static StoreRig rig;
    if (!rig.Ready()) return state.SkipWithError("no backend");
    std::filesystem::remove_all(rig.AppData());
    if (!AskForDataset(rig.AppData())) return state.SkipWithError("the first download failed");
    for (auto _ : state)
        if (!AskForDataset(rig.AppData())) state.SkipWithError("the check failed");
}

void CatalogueStore_Download(benchmark::State& state) {
    static StoreRig rig;
    if (!rig.Ready()) return state.SkipWithError("no backend");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(rig.AppData()); // nothing on the device: both files come down
        state.ResumeTiming();
        if (!AskForDataset(rig.AppData())) state.SkipWithError("the download failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FeatureBytes));
}

} // namespace

BENCHMARK(CatalogueStore_UpToDate)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueStore_Download)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
