#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "backend/server/BackendSettings.h"
#include "backend/server/ServerLimits.h"

namespace Backend {

struct BackendContext;
class EventServer;
class FaultInjector;

// The local stand-in for every remote party of the app, on one loopback HTTP server over one data folder.
class BackendServer {
public:
    struct Options {
        std::string dataDir;
        BackendSettings settings;
        std::uint64_t seed = 21;
        bool testFaults = false;
        ServerLimits limits;
    };

    explicit BackendServer(Options options);
    ~BackendServer();

    // Creates the folder and its database, seeding it on first use. Fails, with the reason, when it cannot
    // or when a secret is left empty: the server never runs without the credentials it checks.
    Engine::Result<void> Open();
    // Where zev21-catalogue wrote the catalogue editions, stored in file storage by Open(); none by default.
    void SetCatalogueFolder(std::string folder) { _catalogueFolder = std::move(folder); }
    // Binds 127.0.0.1 on the port (0: any free one); gives the port, or -1.
    int Bind(int port);
    // Serves until Stop(); call from the thread that should block.
    bool Run();
    void Stop();

    int Port() const { return _port; }
    std::string BaseUrl() const;
    static std::string DatabasePath(const std::string& dataDir);

private:
    void RegisterRoutes();

    Options _options;
    std::string _catalogueFolder;
    std::unique_ptr<EventServer> _server;
    std::unique_ptr<BackendContext> _context;
    std::unique_ptr<FaultInjector> _faults;
    int _port = -1;
};

} // namespace Backend
