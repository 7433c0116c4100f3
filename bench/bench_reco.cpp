// From the quiz's last answer to the recommended wines on screen, against the local backend on the loopback:
// login, search, reading the JSON-LD answer, storing it, looking the wines up in the catalogue and building
// the list, frame by frame as the app runs (1080 x 1920 off-screen, every frame drawn). A fresh login each
// time (the kept token is dropped between runs) and no cached catalogue answer. Target: at most 150 ms.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "app/reco/Screens/OrvelleQuizzScreen.h"
#include "app/scenes/PageScreens.h"
#include "backend/server/BackendServer.h"
#include "bench/BenchPage.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/MemoryPreferences.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using Gui::Screen::Orvelle::OrvelleQuizzScreen;

constexpr const char* Username = "quiz@zev21.test";
constexpr const char* Password = "bench-reco-password";

// The backend on a free loopback port over a fresh folder, serving on its own thread.
struct LocalBackend {
    std::string dir;
    std::unique_ptr<::Backend::BackendServer> server;
    std::thread thread;
    int port = -1;

    LocalBackend() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zev21-bench-reco-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        server = std::make_unique<::Backend::BackendServer>(::Backend::BackendServer::Options{
            dir, {"bench-api-key", "bench-stock-token", Username, Password}, 21, false, {}});
        if (!server->Open()) return;
        port = server->Bind(0);
        if (port > 0) thread = std::thread([this] { server->Run(); });
    }
    ~LocalBackend() {
        if (thread.joinable()) {
            server->Stop();
            thread.join();
        }
        std::filesystem::remove_all(dir);
    }
};

struct Quiz {
    BenchSupport::Stage stage;
    OrvelleQuizzScreen* screen = nullptr;
    Engine::Scene* scene = nullptr;
    Engine::SceneObject* manager = nullptr;

    explicit Quiz(int port) {
        const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
        Static::AppSettings settings;
        settings.ApiBaseUrl = base + "api/";
        settings.ApiKey = "bench-api-key";
        settings.DocumentStoreUrl = base + "store/";
        settings.OrvelleUsername = Username;
        settings.OrvellePassword = Password;
        Static::AppData::SetSettings(settings);
        stage.runtime.SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        Engine::Scenes::RegisterBuilder("Quiz", [this](Engine::Scene& built) {
            for (const auto& page : AppScenes::PageScreens::Pages())
                if (std::string_view(page.key) == "OrvelleQuizz") AppScenes::PageScreens::Build(built, page);
            built.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
            built.CreateObject("WineManager").AddComponent<Managers::WineManager>();
            built.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        scene = stage.runtime.GetScenes().Load("Quiz", Engine::LoadSceneMode::Additive);
        if (!scene) return;
        screen = scene->Find("OrvelleQuizz")->GetComponent<OrvelleQuizzScreen>();
        screen->Display(true);
    }

    // One frame as the app runs it: drawn, then the network moved on until the next frame is due, 60 a
    // second.
    void Frame() {
        const auto next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
        stage.runtime.Step(1.0 / 60);
        const auto wait =
            std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
        if (wait.count() > 0) stage.runtime.Service<Engine::Net::WebRequests>().WaitForActivity(wait);
        std::this_thread::sleep_until(next);
    }
    // A manager of its own each run: its kept token goes with the last one.
    bool NewManager() {
        if (manager) Engine::Destroy(*manager);
        Frame();
        manager = &scene->CreateObject("OrvelleManager");
        manager->AddComponent<Managers::OrvelleManager>();
        for (int i = 0; i < 600 && Managers::OrvelleManager::BaseUrl().empty(); ++i) Frame();
        return !Managers::OrvelleManager::BaseUrl().empty();
    }
    std::size_t Listed() const {
        return screen->resultGuiList->GetSceneObject()
            .GetComponentsInChildren<Gui::Builders::Components::WineListItemBuilder>(false)
            .size();
    }
};

// Whether the backend and the drawn quiz are there; the benchmark is skipped with the reason otherwise.
bool Ready(benchmark::State& state, const LocalBackend& backend, const Quiz& quiz) {
    const char* missing = backend.port <= 0      ? "the backend did not start"
                          : !quiz.stage.renderer ? "no off-screen GL context"
                          : !quiz.screen         ? "no quiz screen"
                                                 : nullptr;
    if (missing) state.SkipWithError(missing);
    return !missing;
}

void Reco_LastAnswerToResultList(benchmark::State& state) {
    LocalBackend backend;
    Quiz quiz(backend.port);
    if (!Ready(state, backend, quiz)) return;
    std::size_t listed = 0;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!quiz.NewManager()) return state.SkipWithError("no service address");
        Managers::WineManager::Instance()->ClearCachedApiResponse();
        quiz.screen->Setup();
        quiz.screen->answerIndexes = {0, 1, 2, 3, 0, 1, -1};
        quiz.screen->currentQuizzStep = 6;
        quiz.screen->ChooseAnswer(2);
        quiz.Frame();
        state.ResumeTiming();

        quiz.screen->GetPersonalizedResult();
        // Answers are delivered before layout and drawing: the frame that brings the wines draws their list.
        int count = 0;
        while (!(quiz.screen->wineListPanel->IsActiveInHierarchy() && quiz.Listed() > 0) &&
               !quiz.screen->errorPanel->IsActiveInHierarchy() && count < 2000) {
            quiz.Frame();
            ++count;
        }
        frames += count;
        listed = quiz.Listed();
    }
    if (listed == 0) return state.SkipWithError("nothing listed");
    state.counters["wines"] = static_cast<double>(listed);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}

// What one frame of the result panel costs, drawn, with nothing on the network.
void Reco_ResultFrame(benchmark::State& state) {
    LocalBackend backend;
    Quiz quiz(backend.port);
    if (!Ready(state, backend, quiz)) return;
    quiz.screen->ShowResultPanel(true);
    quiz.screen->ShowLoadingPanel();
    for (auto _ : state) quiz.stage.runtime.Step(1.0 / 60);
}

} // namespace

BENCHMARK(Reco_ResultFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Reco_LastAnswerToResultList)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

BENCHMARK_MAIN();
