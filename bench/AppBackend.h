#pragma once
// The local backend in the benchmark's own process, on a free loopback port over a fresh data folder, and
// the app's shipped settings pointed at it: for the benchmarks that run the app itself.
#include "backend/server/BackendServer.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace BenchSupport {

struct AppBackend {
    std::filesystem::path folder;
    std::unique_ptr<::Backend::BackendServer> server;
    std::thread thread;

    // `name` tells the folders of programs running side by side apart.
    explicit AppBackend(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder);
        ::Backend::BackendServer::Options options;
        options.dataDir = (folder / "backend").string();
        options.settings = ::Backend::BackendSettings::Load(ZEV21_BACKEND_CONFIG).ValueOr({});
        server = std::make_unique<::Backend::BackendServer>(std::move(options));
        if (!server->Open() || server->Bind(0) < 0)
            server.reset();
        else
            thread = std::thread([this] { server->Run(); });
    }
    ~AppBackend() {
        if (server) {
            server->Stop();
            thread.join();
        }
        std::filesystem::remove_all(folder);
    }
    AppBackend(const AppBackend&) = delete;
    AppBackend& operator=(const AppBackend&) = delete;

    // The app's shipped settings, pointed at this backend.
    std::string AppConfig() const {
        std::ifstream in(ZEV21_APP_CONFIG);
        std::stringstream text;
        text << in.rdbuf();
        const std::string config = std::regex_replace(text.str(), std::regex("127\\.0\\.0\\.1:8421"),
                                                      "127.0.0.1:" + std::to_string(server->Port()));
        const auto path = folder / "app.json";
        std::ofstream(path) << config;
        return path.string();
    }
};

} // namespace BenchSupport
