#pragma once
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace Testing {

// One runtime for one test: builds scenes from builders, steps frames, advances time, captures the log.
// Set ZEV21_TEST_LOG=1 to also see the log on standard error.
class Harness {
public:
    Harness();
    ~Harness();

    Engine::Runtime& GetRuntime() { return *_runtime; }
    Engine::CaptureLogSink& Log() { return *_log; }

    // Registers `builder` under `name` and loads the scene now.
    Engine::Scene& BuildScene(const std::string& name, std::function<void(Engine::Scene&)> builder,
                              Engine::LoadSceneMode mode = Engine::LoadSceneMode::Additive);
    // An empty live scene.
    Engine::Scene& EmptyScene(const std::string& name = "Test");

    void Step(int frames = 1, double frameSeconds = 1.0 / 60.0) {
        _runtime->StepFrames(frames, frameSeconds);
    }
    void Advance(double seconds, double frameSeconds = 1.0 / 60.0) {
        _runtime->AdvanceSeconds(seconds, frameSeconds);
    }
    // Steps frames on real time, waiting for network activity in between, until `done` holds: for requests
    // to a real server. False after `limit`.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(20));

private:
    std::shared_ptr<Engine::CaptureLogSink> _log;
    std::shared_ptr<Engine::StderrLogSink> _stderr;
    std::unique_ptr<Engine::Runtime> _runtime;
};

} // namespace Testing
