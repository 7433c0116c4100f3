/*
 * Runs the backend executable as a child process and points addresses at it. Each start passes the
 * port kept from the last one, 0 before any is known, with the same data folder, so a restart
 * comes back in the same place.
 */
#include "tests/support/app/LocalBackend.h"

#include <cstdlib>

namespace Testing {

LocalBackend::LocalBackend() { Start(); }

LocalBackend::~LocalBackend() { Stop(); }

bool LocalBackend::Start() {
    // The old process has to be gone before a new one takes over its port and data.
    Stop();
    const std::string binary = std::string(ZEV21_BINARY_DIR) + "/backend/zev21-backend";
    const std::string config = std::string(ZEV21_SOURCE_DIR) + "/config/backend.json";
    _process = std::make_unique<ChildProcess>(
        std::vector<std::string>{binary, "--port", std::to_string(_port), "--data",
                                 (_data / "backend").string(), "--config", config},
        ChildProcess::Options{false, {}});
    // The first line it prints once it listens is "PORT <n>"; seeding the catalogue may take a while.
    if (!_process->Started() || !_process->WaitForOutput("\n", std::chrono::seconds(30)) ||
        !_process->Output().starts_with("PORT ")) {
        _process.reset();
        return false;
    }
    // Reads after the five characters of "PORT ": "PORT 40123" gives 40123.
    _port = std::atoi(_process->Output().c_str() + 5);
    return true;
}

void LocalBackend::Stop() { _process.reset(); }

void LocalBackend::Kill() {
    if (_process) _process->Kill();
    _process.reset();
}

std::string LocalBackend::OnPort(std::string url) const {
    const std::string local = "127.0.0.1:8421";
    if (auto at = url.find(local); at != std::string::npos)
        url.replace(at, local.size(), "127.0.0.1:" + std::to_string(_port));
    return url;
}

} // namespace Testing
