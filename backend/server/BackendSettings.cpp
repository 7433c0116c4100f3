/*
 * Loads the four secrets from a JSON file, lets environment variables replace them, reports which
 * are still empty and compares credentials. ApplyEnvironment() belongs after Load(), which returns
 * a fresh object, and MissingSecrets() after both.
 */
#include "backend/server/BackendSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"

namespace Backend {

Engine::Result<BackendSettings> BackendSettings::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Engine::Fail("cannot read {}", path);
    std::stringstream text;
    text << file.rdbuf();
    auto document = Engine::Json::JsonDocument::Parse(text.str());
    if (!document.Ok()) return Engine::Fail("{}: {}", path, document.Error());
    BackendSettings settings;
    Engine::Json::RecordReader(document.Root())
        .Read("apiKey", settings.apiKey)
        .Read("stockToken", settings.stockToken)
        .Read("recoUsername", settings.recoUsername)
        .Read("recoPassword", settings.recoPassword);
    return settings;
}

void BackendSettings::ApplyEnvironment() {
    // An unset or empty variable leaves the field as it is, so the environment can replace a
    // secret but not clear it.
    auto apply = [](const char* name, std::string& field) {
        if (const char* value = std::getenv(name); value && *value) field = value;
    };
    apply("ZEV21_BACKEND_API_KEY", apiKey);
    apply("ZEV21_BACKEND_STOCK_TOKEN", stockToken);
    apply("ZEV21_BACKEND_RECO_USERNAME", recoUsername);
    apply("ZEV21_BACKEND_RECO_PASSWORD", recoPassword);
}

std::string BackendSettings::MissingSecrets() const {
    std::string missing;
    // Names come out in this order: with the second and fourth empty the result is "stockToken,
    // recoPassword".
    for (auto [name, value] : {std::pair{"apiKey", &apiKey},
                               {"stockToken", &stockToken},
                               {"recoUsername", &recoUsername},
                               {"recoPassword", &recoPassword}})
        if (value->empty()) missing += (missing.empty() ? "" : ", ") + std::string(name);
    return missing;
}

bool BackendSettings::Matches(std::string_view given, std::string_view expected) {
    // Every byte of the expected value is compared whatever the given one holds; only its length shows.
    unsigned char difference = given.size() == expected.size() ? 0 : 1;
    // Differences accumulate and are never cleared. For "ab" against "abc" the flag starts at 1
    // and the missing third byte is compared as 0. Bytes beyond the expected length are not read,
    // as the size test has already marked the mismatch.
    for (std::size_t i = 0; i < expected.size(); ++i)
        difference |= static_cast<unsigned char>(expected[i] ^ (i < given.size() ? given[i] : 0));
    return difference == 0 && !expected.empty();
}

} // namespace Backend
