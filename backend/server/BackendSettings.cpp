#include "backend/server/BackendSettings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonDocument.h"
#include "engine/json/RecordReader.h"

namespace Backend {

BackendSettings BackendSettings::Load(const std::string& path, std::string* error) {
    BackendSettings settings;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return settings;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto document = Engine::Json::JsonDocument::Parse(text.str());
    if (!document.Ok()) {
        if (error) *error = path + ": " + document.Error();
        return settings;
    }
    Engine::Json::RecordReader(document.Root())
        .Read("apiKey", settings.apiKey)
        .Read("stockToken", settings.stockToken)
        .Read("recoUsername", settings.recoUsername)
        .Read("recoPassword", settings.recoPassword);
    return settings;
}

void BackendSettings::ApplyEnvironment() {
    auto apply = [](const char* name, std::string& field) {
        if (const char* value = std::getenv(name); value && *value) field = value;
    };
    apply("ZEV21_BACKEND_API_KEY", apiKey);
    apply("ZEV21_BACKEND_STOCK_TOKEN", stockToken);
    apply("ZEV21_BACKEND_RECO_USERNAME", recoUsername);
    apply("ZEV21_BACKEND_RECO_PASSWORD", recoPassword);
}

} // namespace Backend
