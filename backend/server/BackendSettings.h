#pragma once
#include "engine/core/Result.h"

#include <string>
#include <string_view>

namespace Backend {

// The secrets the stand-in checks. Read from a JSON file; each can be overridden by an environment variable
// (ZEV21_BACKEND_API_KEY, ZEV21_BACKEND_STOCK_TOKEN, ZEV21_BACKEND_RECO_USERNAME,
// ZEV21_BACKEND_RECO_PASSWORD). None of them is ever written to the log.
struct BackendSettings {
    std::string apiKey;
    std::string stockToken;
    std::string recoUsername;
    std::string recoPassword;

    // Missing keys leave their fields empty; a file that cannot be read or parsed is a failure.
    static Engine::Result<BackendSettings> Load(const std::string& path);
    void ApplyEnvironment();
    // The names of the secrets left empty, comma-separated; empty when every one is set.
    std::string MissingSecrets() const;

    // Whether a client's credential is the expected one, in a time that does not depend on where they differ.
    // An empty expected value matches nothing.
    static bool Matches(std::string_view given, std::string_view expected);
};

} // namespace Backend
