#pragma once
#include "tests/support/engine/ChildProcess.h"
#include "tests/support/engine/TempFolder.h"

#include <memory>
#include <string>

namespace Testing {

// The backend executable on a free loopback port over a fresh data folder of its own. It can be stopped
// and started again on the same port and data, as a server that goes away and comes back.
class LocalBackend {
public:
    LocalBackend();
    ~LocalBackend();

    int Port() const { return _port; }
    // Where the server keeps what it stores (what its admin commands read).
    std::filesystem::path DataFolder() const { return _data / "backend"; }
    bool IsRunning() const { return _process != nullptr; }
    void Stop();
    // Ends the server at once (SIGKILL): nothing it had not written yet survives.
    void Kill();
    // False when it did not listen again (on the same port) within the time limit.
    bool Start();
    // `url` with the shipped settings' local address replaced by this backend's.
    std::string OnPort(std::string url) const;

private:
    TempFolder _data;
    std::unique_ptr<ChildProcess> _process;
    int _port = 0;
};

} // namespace Testing
