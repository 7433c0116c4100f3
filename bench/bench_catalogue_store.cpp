// The catalogue file store and the dataset load against the local backend over loopback HTTP, on the
// national edition's dataset as the build made it (40 pages): a dataset whose stored version has not moved
// (one metadata read, the files already on the device), one downloaded afresh (target list and feature
// data fetched to ".part" files, checked and installed), and the same two from the catalogue's
// identification to its pages tracked (fetched or checked, loaded into the tracker, every target made),
// directly and through the catalogue mode's flow, whose clock starts when the cover's marker is decoded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/Datasets/DatasetManager.h"
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/core/Static/AppData.h"
#include "app/scenes/CatalogueScanView.h"
#include "backend/server/BackendServer.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scenes.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/storage/MemoryPreferences.h"
#include "sdk/ar/camera/VirtualCamera.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <optional>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class StoreRig {
public:
    StoreRig() : _dir(fs::temp_directory_path() / "zev21-bench-catalogue-store") {
        fs::remove_all(_dir);
        _server = std::make_unique<Backend::BackendServer>(Backend::BackendServer::Options{
            (_dir / "backend").string(),
            {"bench-key", "bench-token", "bench@zev21.test", "bench-password"},
            21,
            false,
            {}});
        if (!_server->Open() || _server->Bind(0) < 0) return;
        _thread = std::thread([this] { _server->Run(); });
        const fs::path drawn = ZEV21_CATALOGUE_DIR;
        httplib::Client client("127.0.0.1", _server->Port());
        const std::string targets = Read(drawn / "national.xml"), features = Read(drawn / "national.dat");
        _featureBytes = features.size();
        _ready =
            !targets.empty() && !features.empty() &&
            client.Put("/files/data/zev21/Datasets21/national.xml", {{"X-Meta-Cache-Control", "0"}}, targets,
                       "application/xml") &&
            client.Put("/files/data/zev21/Datasets21/national.dat", {{"X-Meta-Cache-Control", "0"}}, features,
                       "application/octet-stream") &&
            client.Put("/files/data/zev21/JsonSceneData21/national.json", {{"X-Meta-Cache-Control", "0"}},
                       Read(drawn / "national.json"), "application/json");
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
        fs::remove_all(_dir);
    }
    bool Ready() const { return _ready; }
    fs::path AppData() const { return _dir / "app"; }
    std::size_t FeatureBytes() const { return _featureBytes; }

private:
    fs::path _dir;
    std::unique_ptr<Backend::BackendServer> _server;
    std::thread _thread;
    std::size_t _featureBytes = 0;
    bool _ready = false;
};

// One run of the app with the AR scene's managers and a session filming a blank wall.
class AppRun {
public:
    explicit AppRun(const fs::path& data) {
        Engine::Application::Settings app;
        app.dataDir = data.string();
        _runtime.SetService(std::make_shared<Engine::Application>(app));
        Engine::Scenes::RegisterBuilder("Bench", [this](Engine::Scene& scene) {
            auto& camera = scene.CreateObject("AR Camera");
            auto& session = camera.AddComponent<Sdk::Ar::ArSession>();
            session.SetCamera(std::make_unique<Sdk::Ar::VirtualCamera>(
                std::vector<Sdk::Ar::VirtualPicture>{{cv::Mat(480, 640, CV_8UC3, cv::Scalar(200, 200, 200))}},
                Sdk::Ar::VirtualPath::Still({}), Sdk::Ar::VirtualCamera::Options{}));
            datasets = &scene.CreateObject("DatasetManager").AddComponent<DatasetManager>();
            targets = &scene.CreateObject("ImageTargetManager").AddComponent<ImageTargetManager>();
            targets->arSession = &session;
        });
        _runtime.GetScenes().Load("Bench");
        _runtime.StepFrames(1, 1.0 / 60);
    }
    ~AppRun() { _runtime.NotifyQuit(); }

    // Steps frames until `done` holds; false after a while.
    template <class Pred> bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            _runtime.StepFrames(1, 1.0 / 60);
            _runtime.Service<Engine::Net::WebRequests>().WaitForActivity(std::chrono::milliseconds(1));
        }
        return done();
    }

    bool GetDataset() {
        bool done = false, success = false;
        datasets->GetDataset("national", [&](bool ok, const std::string&) { done = true, success = ok; });
        return StepUntil([&] { return done; }) && success;
    }

    // From the catalogue's identification to its targets made and tracked.
    bool LoadCatalogue() {
        bool done = false, success = false;
        targets->LoadDataSetAssetFromApi("national", [&](bool ok, const std::string& name) {
            if (!ok) {
                done = true;
                return;
            }
            targets->LoadDataSetAssetFromXml(name, ImageTargetType::AssetBundle,
                                             [&](bool loaded) { done = true, success = loaded; });
        });
        return StepUntil([&] { return done; }) && success && targets->ImageTargets().size() == 40;
    }

    DatasetManager* datasets = nullptr;
    ImageTargetManager* targets = nullptr;

private:
    Engine::Runtime _runtime;
};

// One run of the app with the AR scene's catalogue flow as the app builds it, its session filming the
// national edition's cover, in the label mode the scan tab opens in.
class FlowRun {
public:
    explicit FlowRun(const fs::path& data) {
        Engine::Application::Settings app;
        app.dataDir = data.string();
        _runtime.SetService(std::make_shared<Engine::Application>(app));
        _runtime.SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        Engine::Scenes::RegisterBuilder("BenchFlow", [this](Engine::Scene& scene) {
            auto& camera = scene.CreateObject("AR Camera");
            auto& session = camera.AddComponent<Sdk::Ar::ArSession>();
            const cv::Mat cover =
                cv::imread(fs::path(ZEV21_CATALOGUE_DIR) / "national" / "national-couverture.png");
            cv::Mat rgb;
            cv::cvtColor(cover, rgb, cv::COLOR_BGR2RGB);
            Sdk::Ar::VirtualShot shot;
            shot.distance = 0.35;
            session.SetCamera(std::make_unique<Sdk::Ar::VirtualCamera>(
                std::vector<Sdk::Ar::VirtualPicture>{{rgb, 0.21, 0}}, Sdk::Ar::VirtualPath::Still(shot),
                Sdk::Ar::VirtualCamera::Options{}));
            auto& managers = scene.CreateObject("ArManagers");
            modes = &Engine::SceneObject::Create("ScanTypeManager", &managers)
                         .AddComponent<Managers::ScanTypeManager>();
            AppScenes::CatalogueScanView::Build(scene);
        });
        _runtime.GetScenes().Load("BenchFlow");
        _runtime.StepFrames(1, 1.0 / 60);
        flow = ScanCatalogueManager::Instance();
        flow->onDataSetLoaded.Add([this](bool ok) { _loaded = ok; });
        _runtime.StepFrames(60, 1.0 / 60); // past the first mode selection
    }
    ~FlowRun() { _runtime.NotifyQuit(); }

    // The catalogue mode entered with the cover in view: the seconds from its marker identifying the
    // edition to the running experience over its 40 pages; a negative time when it was not reached.
    double IdentifyAndRun() {
        _runtime.FindService<Engine::Preferences>()->SetString(Static::AppData::DatasetPreviouslySelectedKey,
                                                               "");
        modes->SelectDeviceReco();
        std::optional<std::chrono::steady_clock::time_point> identified;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!_loaded && std::chrono::steady_clock::now() < deadline) {
            _runtime.StepFrames(1, 1.0 / 60);
            if (!identified && flow->currentScanCatalogueState == ScanCatalogueState::LoadDataSet)
                identified = std::chrono::steady_clock::now();
            _runtime.Service<Engine::Net::WebRequests>().WaitForActivity(std::chrono::milliseconds(1));
        }
        if (_loaded != true || !identified || ImageTargetManager::Instance()->ImageTargets().size() != 40)
            return -1;
        flow->ExperienceRunEnter();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - *identified).count();
    }

    Managers::ScanTypeManager* modes = nullptr;
    ScanCatalogueManager* flow = nullptr;

private:
    Engine::Runtime _runtime;
    std::optional<bool> _loaded;
};

StoreRig& Rig() {
    static StoreRig rig;
    return rig;
}

// Runs `measured` on a fresh run of the app each iteration, the data folder prepared by `prepare`, timing
// only `measured`.
template <class Prepare, class Measured>
void EachRun(benchmark::State& state, Prepare prepare, Measured measured) {
    if (!Rig().Ready()) return state.SkipWithError("no backend or no drawn catalogue");
    for (auto _ : state) {
        prepare();
        AppRun run(Rig().AppData());
        const auto start = std::chrono::steady_clock::now();
        if (!measured(run)) return state.SkipWithError("the dataset was not had");
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// A device holding version 0 of the dataset: a first run downloads it, the runs measured only check it.
void Stored() {
    if (fs::exists(Rig().AppData() / "national.dat")) return;
    AppRun(Rig().AppData()).GetDataset();
}
void Empty() { fs::remove_all(Rig().AppData()); }

void CatalogueStore_UpToDate(benchmark::State& state) {
    EachRun(state, Stored, [](AppRun& run) { return run.GetDataset(); });
}
void CatalogueStore_Download(benchmark::State& state) {
    EachRun(state, Empty, [](AppRun& run) { return run.GetDataset(); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Rig().FeatureBytes()));
}
void CatalogueLoad_Stored(benchmark::State& state) {
    EachRun(state, Stored, [](AppRun& run) { return run.LoadCatalogue(); });
}
void CatalogueLoad_Download(benchmark::State& state) {
    EachRun(state, Empty, [](AppRun& run) { return run.LoadCatalogue(); });
}

// From the marker identifying the edition to the running experience, as the catalogue mode does it.
template <class Prepare> void Identification(benchmark::State& state, Prepare prepare) {
    if (!Rig().Ready()) return state.SkipWithError("no backend or no drawn catalogue");
    for (auto _ : state) {
        prepare();
        FlowRun run(Rig().AppData());
        const double seconds = run.IdentifyAndRun();
        if (seconds < 0) return state.SkipWithError("the catalogue was not identified and loaded");
        state.SetIterationTime(seconds);
    }
}
void CatalogueFlow_Stored(benchmark::State& state) { Identification(state, Stored); }
void CatalogueFlow_Download(benchmark::State& state) { Identification(state, Empty); }

} // namespace

BENCHMARK(CatalogueFlow_Stored)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CatalogueFlow_Download)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CatalogueStore_UpToDate)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CatalogueStore_Download)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CatalogueLoad_Stored)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(CatalogueLoad_Download)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
