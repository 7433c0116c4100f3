#include "tests/support/engine/Harness.h"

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

Engine::Scene& Harness::EmptyScene(const std::string& name) {
    return _runtime->GetScenes().CreateScene(name);
}

} // namespace Testing
