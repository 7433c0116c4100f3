/*
 * Owns the runtime and log sinks of a test, and drives scenes and frames through them. The sinks
 * are added before the runtime is made and removed after it is destroyed, so lines logged at
 * either end are captured too.
 */
#include "tests/support/engine/Harness.h"

#include "engine/net/WebRequests.h"

#include <chrono>
#include <cstdlib>

namespace Testing {

Harness::Harness() : _log(std::make_shared<Engine::CaptureLogSink>()) {
    Engine::Log::AddSink(_log);
    if (const char* show = std::getenv("ZEV21_TEST_LOG"); show && *show == '1') {
        _stderr = std::make_shared<Engine::StderrLogSink>();
        Engine::Log::AddSink(_stderr);
    }
    _runtime = std::make_unique<Engine::Runtime>();
}

Harness::~Harness() {
    _runtime.reset();
    Engine::Log::RemoveSink(_log);
    if (_stderr) Engine::Log::RemoveSink(_stderr);
}

Engine::Scene& Harness::BuildScene(const std::string& name, std::function<void(Engine::Scene&)> builder,
                                   Engine::LoadSceneMode mode) {
    Engine::Scenes::RegisterBuilder(name, std::move(builder));
    return *_runtime->GetScenes().Load(name, mode);
}

bool Harness::RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto& net = _runtime->Service<Engine::Net::WebRequests>();
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the clock, so one that already holds succeeds whatever the
    // limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // Waiting briefly for the network keeps the loop from spinning; the step after it lets the
        // scene take in what arrived.
        net.WaitForActivity(std::chrono::milliseconds(5));
        Step();
    }
    return true;
}

Engine::Scene& Harness::EmptyScene(const std::string& name) {
    return _runtime->GetScenes().CreateScene(name);
}

} // namespace Testing
