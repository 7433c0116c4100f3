// The favourites against the local backend, in-process on a loopback port: 500 saved favourites reloaded as
// at start-up (the saved file read, the "ean[]" requests answered by the server, the records built, the list
// shown in a recycling view of the app's rows, the screen's worth of rows filled) and a heart toggled with
// 500 favourites, its save included. The data folder is in /dev/shm when there is one, where a file sync
// costs nothing: the save is measured unsynced. Targets: the reload in 30 ms at most, the toggle in 1 ms at
// most.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/SaveSystem.h"
#include "app/core/Static/SavedListStore.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/List/ScrollIndexWineCallback.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/ToastView.h"
#include "backend/server/BackendServer.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

constexpr int FavoriteCount = 500;
const Backend::BackendSettings Secrets{"bench-api-key", "bench-stock-token", "bench@zev21.test",
                                       "bench-pass"};

std::filesystem::path Folder(const char* name) {
    const std::filesystem::path shm = "/dev/shm";
    const auto root = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    auto folder = root / (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The server on its own thread, the app's managers and a wine list in a runtime of their own, and 500
// saved favourites.
struct Fixture {
    std::filesystem::path serverData = Folder("zev21-bench-lists-server");
    std::filesystem::path appData = Folder("zev21-bench-lists-app");
    std::unique_ptr<Backend::BackendServer> server;
    std::thread serving;
    Engine::Runtime runtime;
    Managers::WineManager* wines = nullptr;
    Favorites::FavoritesManager* favorites = nullptr;
    Gui::Components::List::ContainSearchList* shown = nullptr;
    Engine::RecyclingScrollView* view = nullptr;
    std::string error;

    Fixture() {
        server = std::make_unique<Backend::BackendServer>(
            Backend::BackendServer::Options{serverData.string(), Secrets, 21, false, {}});
        if (auto opened = server->Open(); !opened) {
            error = opened.ErrorText();
            return;
        }
        const int port = server->Bind(0);
        serving = std::thread([this] { server->Run(); });

        Static::AppSettings settings;
        settings.ApiBaseUrl = "http://127.0.0.1:" + std::to_string(port) + "/api/";
        settings.ApiKey = Secrets.apiKey;
        Static::AppData::SetSettings(settings);
        Engine::Application::Settings app;
        app.dataDir = appData.string();
        runtime.SetService(std::make_shared<Engine::Application>(app));
        runtime.SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        Engine::Scene& scene = runtime.GetScenes().CreateScene("Main");
        AppScenes::ToastView::BuildManager(scene);
        scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        wines = &scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
        favorites = &scene.CreateObject("Favorites").AddComponent<Favorites::FavoritesManager>();
        BuildList(scene);
        runtime.StepFrames(1, 1.0 / 60);

        std::shared_ptr<const Managers::WineManager::WineList> found;
        wines->SearchWine(
            "", [&found](auto answer) { found = std::move(answer); }, "", FavoriteCount);
        if (!WaitFor([&found] { return found != nullptr; }) || found->size() != FavoriteCount) {
            error = "the catalogue did not give 500 wines";
            return;
        }
        for (const auto& wine : *found) favorites->GetFavorites().AddWineToFavorites(wine);
        favorites->GetFavorites().SaveData();
    }
    // A screen-high recycling view whose cells are the app's wine rows.
    void BuildList(Engine::Scene& scene) {
        Engine::SceneObject& canvas = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>());
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& viewport = Engine::RectTransform::CreateObject("Favorites", &canvas);
        Engine::RectTransform::Of(viewport)->SetSizeDelta({1080, 1584});
        viewport.AddComponent<Engine::Mask>();
        shown = &viewport.AddComponent<Gui::Components::List::ContainSearchList>();
        Engine::SceneObject& content = Engine::RectTransform::CreateObject("Content", &viewport);
        auto& rect = *Engine::RectTransform::Of(content);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0, 1});
        view = &viewport.AddComponent<Engine::RecyclingScrollView>();
        view->SetContent(&rect);
        const Engine::Template row = AppScenes::ListItemViews::WineRowItem();
        view->SetCellTemplate(Engine::Template(
            "WineCell",
            [row](Engine::SceneObject& root) {
                row.GetBuilder()(root);
                root.AddComponent<Gui::Components::List::ScrollIndexWineCallback>();
            },
            [] { return std::make_unique<Engine::RectTransform>(); }));
        view->SetCellHeight(AppScenes::ListItemViews::RowItemHeight);
    }

    ~Fixture() {
        if (serving.joinable()) {
            server->Stop();
            serving.join();
        }
        Static::AppData::SetSettings({});
        std::filesystem::remove_all(serverData);
        std::filesystem::remove_all(appData);
    }

    bool WaitFor(const std::function<bool()>& done) {
        auto& net = runtime.Service<Engine::Net::WebRequests>();
        for (int frames = 0; frames < 20000 && !done(); ++frames) {
            net.WaitForActivity(std::chrono::milliseconds(1));
            runtime.StepFrames(1, 1.0 / 60);
        }
        return done();
    }
};

void BM_ReloadFiveHundredFavourites(benchmark::State& state) {
    Fixture fixture;
    if (!fixture.error.empty()) return state.SkipWithError(fixture.error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        fixture.wines->ClearCachedApiResponse(); // as after a lost connection: the server is asked again
        fixture.shown->results.clear();
        fixture.view->SetTotalCount(0);
        fixture.view->RefillCells(0);
        Favorites::Models::Favorites model;
        state.ResumeTiming();
        model.LoadData(*fixture.favorites);
        if (!fixture.WaitFor([&model] { return model.GetFavoritesCount() == FavoriteCount; }))
            return state.SkipWithError(
                ("the favourites did not all come back: " + std::to_string(model.GetFavoritesCount()))
                    .c_str());
        fixture.shown->results = model.FavoriteWines();
        fixture.view->SetTotalCount(FavoriteCount);
        fixture.view->RefillCells(0);
        fixture.runtime.StepFrames(1, 1.0 / 60);
    }
}
BENCHMARK(BM_ReloadFiveHundredFavourites)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tap's cost on the main thread; the file is encoded and written by the file saver's worker. With
// `flushed`, the iteration also waits for the file on disk: the whole save, as a second figure.
void BM_HeartToggleWithFiveHundredFavourites(benchmark::State& state) {
    const bool flushed = state.range(0) != 0;
    Fixture fixture;
    if (!fixture.error.empty()) return state.SkipWithError(fixture.error.c_str());
    const auto wine = fixture.favorites->GetFavorites().FavoriteWines()[FavoriteCount / 2];
    for (auto _ : state) {
        fixture.favorites->OnFavoriteButtonClick(wine); // out, then back in: 499 and 500 saved in turn
        if (flushed) Static::SavedListStore::Flush();
        state.PauseTiming(); // the toast's frame is not the toggle's
        fixture.runtime.StepFrames(1, 1.0 / 60);
        if (!flushed) Static::SavedListStore::Flush(); // each tap's save is measured alone
        state.ResumeTiming();
    }
    state.counters["favourites"] = fixture.favorites->GetFavorites().GetFavoritesCount();
    state.counters["file_kB"] = static_cast<double>(
        std::filesystem::file_size(Static::SaveSystem::DataFolder() / "favorites.json") / 1024);
}
BENCHMARK(BM_HeartToggleWithFiveHundredFavourites)
    ->ArgName("flushed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
