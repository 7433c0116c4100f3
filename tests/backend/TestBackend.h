#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <httplib.h>

#include "backend/server/BackendServer.h"
#include "engine/core/Log.h"

namespace Backend::Testing {

// Secrets the tests' server checks; the log must never show them.
inline BackendSettings TestSettings() {
    return {"0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", "stock-secret-token", "quiz@zev21.test",
            "reco-secret-password"};
}

constexpr std::uint64_t TestSeed = 21;

// A backend on a free loopback port over a fresh data folder, with fault injection on unless asked otherwise.
class TestBackend {
public:
    explicit TestBackend(bool testFaults = true, ServerLimits limits = {})
        : _dir(MakeFolder()), _testFaults(testFaults), _limits(limits) {
        Engine::Log::AddSink(_log);
        Start();
    }

    ~TestBackend() {
        Stop();
        Engine::Log::RemoveSink(_log);
        std::filesystem::remove_all(_dir);
    }

    // Stops the server and starts a new one over the same folder.
    void Restart() {
        Stop();
        Start();
    }

    // Stops serving, so that the log is complete and can be read.
    void Stop() {
        if (!_server) return;
        _server->Stop();
        _thread.join();
        _server.reset();
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", _port);
        client.set_read_timeout(10, 0);
        return client;
    }
    httplib::Headers ApiKey() const { return {{"X-API-KEY", TestSettings().apiKey}}; }
    const std::string& DataDir() const { return _dir; }
    int Port() const { return _port; }
    const Engine::CaptureLogSink& Log() const { return *_log; }

private:
    static std::string MakeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zev21-backend-XXXXXX").string();
        return mkdtemp(pattern.data());
    }

    void Start() {
        BackendServer::Options options{_dir, TestSettings(), TestSeed, _testFaults, _limits};
        _server = std::make_unique<BackendServer>(options);
        if (auto opened = _server->Open(); !opened) throw std::runtime_error(opened.ErrorText());
        _port = _server->Bind(0);
        if (_port <= 0) throw std::runtime_error("cannot bind");
        _thread = std::thread([this] { _server->Run(); });
        // Serving starts on the thread; wait until it answers.
        for (int i = 0; i < 500 && !Client().Get("/probe"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::string _dir;
    bool _testFaults;
    ServerLimits _limits;
    std::shared_ptr<Engine::CaptureLogSink> _log = std::make_shared<Engine::CaptureLogSink>();
    std::unique_ptr<BackendServer> _server;
    std::thread _thread;
    int _port = -1;
};

} // namespace Backend::Testing
