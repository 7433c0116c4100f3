#pragma once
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

    // Missing file or keys leave the fields empty; the error text says what could not be read.
    static BackendSettings Load(const std::string& path, std::string* error = nullptr);
    void ApplyEnvironment();
    // The names of the secrets left empty, comma-separated; empty when every one is set.
    std::string MissingSecrets() const;

    // Whether a client's credential is the expected one, in a time that does not depend on where they differ.
    // An empty expected value matches nothing.
    static bool Matches(std::string_view given, std::string_view expected);
};

} // namespace Backend
