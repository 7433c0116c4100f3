// The app itself, headless at 450 x 800 as `zev21 --headless` runs it, against a local backend of its own:
// driven through its first launch to the home page, then left there at rest while its services go on (the
// push client's polls, the document store's). Reports the heap allocations of the main thread a frame (the
// rasteriser's and the transfers' threads aside; all threads' too), the share of frames that allocate at all
// and the most one does, and the main thread's time a frame. Target: no allocation in a frame where nothing
// happens; the frames that start or finish a poll of the document store do allocate (its request and answer).
#include "bench/AllocationCount.h"

#include "app/driver/Driver.h"
#include "app/driver/DriverScript.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/Theme.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Input.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
constexpr int Width = 450, Height = 800;

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The backend executable on a free loopback port over a fresh data folder; it prints "PORT <n>" once it
// listens.
class Backend {
public:
    explicit Backend(const fs::path& data) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string binary = ZEV21_BINARY_DIR "/backend/zev21-backend", port = "--port", zero = "0",
                    dataFlag = "--data", folder = data.string(), configFlag = "--config",
                    config = ZEV21_SOURCE_DIR "/config/backend.json";
        char* argv[] = {binary.data(), port.data(),       zero.data(),   dataFlag.data(),
                        folder.data(), configFlag.data(), config.data(), nullptr};
        const bool spawned = posix_spawn(&_pid, binary.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (!spawned) {
            close(out[0]);
            _pid = -1;
            return;
        }
        // Seeding the catalogue on a fresh folder takes a few seconds.
        FILE* lines = fdopen(out[0], "r");
        char line[64] = {};
        if (lines && std::fgets(line, sizeof line, lines) && std::sscanf(line, "PORT %d", &_port) != 1)
            _port = 0;
        if (lines) std::fclose(lines);
    }
    ~Backend() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        waitpid(_pid, nullptr, 0);
    }
    int Port() const { return _port; }

private:
    pid_t _pid = -1;
    int _port = 0;
};

// The shipped settings, pointed at `port`.
fs::path ConfigOnPort(const fs::path& folder, int port) {
    std::ifstream in(ZEV21_BINARY_DIR "/config/app.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string settings = text.str();
    const std::string local = "127.0.0.1:8421", here = "127.0.0.1:" + std::to_string(port);
    for (auto at = settings.find(local); at != std::string::npos; at = settings.find(local, at + here.size()))
        settings.replace(at, local.size(), here);
    const fs::path path = folder / "app.json";
    std::ofstream(path) << settings;
    return path;
}

// The terms, the age gate and the onboarding, as a first launch goes, to the home page.
constexpr const char* ToHome = R"(wait-for CGUScreen
tap J'accepte les conditions d'utilisation
tap Valider
wait-for Neutral Age Screen
tap JJ
type 12
tap MM
type 05
tap AAAA
type 1984
tap Entrer
wait-for OnBoarding
tap Commencer
wait-for Home 20
wait 2
)";

// One frame as a headless run paces it: stepped, then waiting for transfers until the next tick.
void Frame(Engine::Runtime& runtime, std::chrono::steady_clock::time_point& next) {
    runtime.Step(1.0 / 60);
    next += std::chrono::microseconds(16667);
    const auto wait =
        std::chrono::duration_cast<std::chrono::milliseconds>(next - std::chrono::steady_clock::now());
    if (wait.count() > 0) runtime.Service<Engine::Net::WebRequests>().WaitForActivity(wait);
    std::this_thread::sleep_until(next);
}

void BM_HomePageAtRest(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("zev21-bench-app-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    struct Cleanup {
        fs::path path;
        ~Cleanup() { fs::remove_all(path); }
    } cleanup{folder};
    Backend backend(folder / "backend");
    if (backend.Port() == 0) return state.SkipWithError("the backend did not start");

    Engine::Runtime runtime;
    AppScenes::Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(),
                                    ZEV21_BINARY_DIR "/assets/fonts");
    auto context = Engine::Render::OffscreenContext::Create(Width, Height);
    if (!context) return state.SkipWithError("no off-screen GL context");
    Engine::Render::Renderer renderer(runtime, *context);
    renderer.SetClearColor(AppScenes::Theme::Cream);
    runtime.Service<Engine::UiSystem>().SetScreenSize({Width, Height});
    AppScenes::AppSetup::Options options;
    options.configFile = ConfigOnPort(folder, backend.Port()).string();
    options.dataDir = (folder / "app").string();
    if (AppScenes::AppSetup::Start(runtime, options) != AppScenes::AppSetup::Result::Started)
        return state.SkipWithError("the app did not start");
    auto next = std::chrono::steady_clock::now();
    // The screens exist once the main scene has run a frame; the driver goes first in the input phase.
    Frame(runtime, next);
    auto driver = std::make_unique<Drive::Driver>(runtime, Drive::DriverScript::Parse(ToHome).steps,
                                                  Drive::Driver::Options{});
    auto& input = runtime.Service<Engine::Input>();
    const int inputHandler =
        runtime.AddPhaseHandler(Engine::FramePhase::Input, [&input] { input.Dispatch(); });
    while (driver->GetStatus() == Drive::Driver::Status::Running) Frame(runtime, next);
    if (driver->GetStatus() != Drive::Driver::Status::Passed) {
        state.SkipWithError(("the home page was not reached: " + driver->GetFailure()).c_str());
        runtime.RemovePhaseHandler(inputHandler);
        return;
    }
    driver.reset();

    std::size_t frames = 0, allocatingFrames = 0, mostInAFrame = 0;
    const std::size_t before = BenchSupport::mainThreadAllocations.load(),
                      everyThreadBefore = BenchSupport::allocations.load();
    const std::size_t repeatedBefore = renderer.RepeatedFrames();
    double mainThread = 0;
    for (auto _ : state) {
        const std::size_t frameBefore = BenchSupport::mainThreadAllocations.load();
        const double start = ThreadSeconds();
        Frame(runtime, next);
        mainThread += ThreadSeconds() - start;
        const std::size_t made = BenchSupport::mainThreadAllocations.load() - frameBefore;
        allocatingFrames += made > 0;
        mostInAFrame = std::max(mostInAFrame, made);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(BenchSupport::mainThreadAllocations.load() - before) / double(frames);
    state.counters["all_threads_allocs_per_frame"] =
        double(BenchSupport::allocations.load() - everyThreadBefore) / double(frames);
    state.counters["allocating_frames"] = double(allocatingFrames) / double(frames);
    state.counters["most_in_a_frame"] = double(mostInAFrame);
    state.counters["main_ms"] = mainThread * 1e3 / double(frames);
    state.counters["frames_left_out"] = double(renderer.RepeatedFrames() - repeatedBefore) / double(frames);
    runtime.RemovePhaseHandler(inputHandler);
}
// Ten seconds of frames at 60 a second, as a window at rest would wake for them.
BENCHMARK(BM_HomePageAtRest)->Iterations(600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
