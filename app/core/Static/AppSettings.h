#pragma once
#include <string>

#include "engine/net/RequestLimits.h"

namespace Static {

// Deployment data: addresses, keys and accounts of the remote parties, and how long to wait for them. Read
// from config/app.json at start;
// every value can be replaced by an environment variable named ZEV21_ + the key in upper snake case
// (ApiBaseUrl -> ZEV21_API_BASE_URL). Values are never logged.
struct AppSettings {
    std::string ApiBaseUrl;
    std::string ApiKey;
    std::string ServerBasePath;
    std::string CloudStorageRoot;
    std::string ReservationSiteUrl;
    std::string OrvelleUsername;
    std::string OrvellePassword;
    std::string ProbeUrl;
    std::string DocumentStoreUrl;
    std::string FileStorageUrl;
    std::string PackageIdentifier;
    // Where "market://" links (the update button, the store page) lead; empty: the real store.
    std::string StoreRootUrl;
    // Every request's network limits (seconds, bytes a second): a server that stops answering ends the
    // request with a time-out instead of leaving its screen waiting.
    double RequestConnectSeconds = 10;
    double RequestLowSpeedBytesPerSecond = 100;
    double RequestLowSpeedSeconds = 20;

    Engine::Net::RequestLimits RequestLimits() const {
        return {RequestConnectSeconds, RequestLowSpeedBytesPerSecond, RequestLowSpeedSeconds};
    }

    // Reads the file (a missing or broken file logs an error and leaves every value empty), then applies
    // the environment.
    static AppSettings Load(const std::string& path);
    // The same, but a missing or broken file is an error for the caller: false, with the reason in `error`.
    static bool Load(const std::string& path, AppSettings& settings, std::string& error);
    void ApplyEnvironment();
};

} // namespace Static
