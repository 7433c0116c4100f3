/*
 * Fills the settings from a JSON file and then from environment variables, which win. Two tables
 * pair each key with the member it fills, and both the file and the environment pass walk them, so
 * the two sources accept the same keys.
 */
#include "app/core/Static/AppSettings.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/strings/Ascii.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace Static {

namespace {

// A new text setting needs an entry here, or neither the file nor the environment can set it.
std::vector<std::pair<const char*, std::string AppSettings::*>> Fields() {
    return {{"ApiBaseUrl", &AppSettings::ApiBaseUrl},
            {"ApiKey", &AppSettings::ApiKey},
            {"ServerBasePath", &AppSettings::ServerBasePath},
            {"CloudStorageRoot", &AppSettings::CloudStorageRoot},
            {"ReservationSiteUrl", &AppSettings::ReservationSiteUrl},
            {"OrvelleUsername", &AppSettings::OrvelleUsername},
            {"OrvellePassword", &AppSettings::OrvellePassword},
            {"ProbeUrl", &AppSettings::ProbeUrl},
            {"DocumentStoreUrl", &AppSettings::DocumentStoreUrl},
            {"FileStorageUrl", &AppSettings::FileStorageUrl},
            {"PackageIdentifier", &AppSettings::PackageIdentifier},
            {"StoreRootUrl", &AppSettings::StoreRootUrl}};
}

std::vector<std::pair<const char*, double AppSettings::*>> NumberFields() {
    return {{"RequestConnectSeconds", &AppSettings::RequestConnectSeconds},
            {"RequestLowSpeedBytesPerSecond", &AppSettings::RequestLowSpeedBytesPerSecond},
            {"RequestLowSpeedSeconds", &AppSettings::RequestLowSpeedSeconds}};
}

// An underscore goes before each capital except the first: "ApiKey" gives A, P, I, then _K, E, Y,
// so ZEV21_API_KEY.
std::string EnvironmentName(const char* key) {
    std::string name = "ZEV21_";
    for (const char* c = key; *c; ++c) {
        if (Engine::Strings::Ascii::IsUpper(*c) && c != key) name += '_';
        name += Engine::Strings::Ascii::ToUpper(*c);
    }
    return name;
}

} // namespace

AppSettings AppSettings::Load(const std::string& path) {
    AppSettings settings;
    std::string error;
    if (!Load(path, settings, error)) {
        Engine::Log::Error(error);
        // Starts again from the defaults, so that with no usable file the environment alone can
        // still configure the app.
        settings = {};
        settings.ApplyEnvironment();
    }
    return settings;
}

// Both failures return before `settings` is touched, and the environment is not applied then.
bool AppSettings::Load(const std::string& path, AppSettings& settings, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "Settings file not found: " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    const Engine::Json::JsonDocument document = Engine::Json::JsonDocument::Parse(text.str());
    if (!document.Ok() || !document.Root().IsObject()) {
        error = "Settings file " + path + " is not a JSON object: " + document.Error();
        return false;
    }
    // Each text member is assigned, so a text the caller had put in `settings` does not survive a
    // successful load.
    for (const auto& [key, field] : Fields()) settings.*field = document[key].GetString();
    // Absent or not a positive number: the default stays.
    for (const auto& [key, field] : NumberFields())
        if (double value = document[key].GetDouble(); value > 0) settings.*field = value;
    // Applied last, so a variable overrides the file's value.
    settings.ApplyEnvironment();
    return true;
}

void AppSettings::ApplyEnvironment() {
    // A variable set to an empty text counts as set and empties the member.
    for (const auto& [key, field] : Fields())
        if (const char* value = std::getenv(EnvironmentName(key).c_str())) this->*field = value;
    // strtod gives 0 for text that is no number, so such a value is ignored like a negative one;
    // "15s" is read as 15.
    for (const auto& [key, field] : NumberFields())
        if (const char* value = std::getenv(EnvironmentName(key).c_str()))
            if (double number = std::strtod(value, nullptr); number > 0) this->*field = number;
}

} // namespace Static
