/*
 * Settles the app's data folder and device identifier once at construction and afterwards answers
 * from those stored values. Opening a URL first rewrites store links, then checks the result's
 * scheme and characters, and only then passes it to the opener. Quitting is forwarded to the
 * current runtime.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceIdentifier.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/strings/Ascii.h"
#include "engine/strings/UrlRedaction.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

namespace {
constexpr std::string_view MarketPrefix = "market://";

// Gives the part before the first colon, "tel" for "tel:123", or an empty view when there is no
// colon, nothing before it, or a character a scheme may not have. "1a:b" fails because the first
// character must be a letter.
std::string_view SchemeOf(std::string_view url) {
    auto colon = url.find(':');
    if (colon == 0 || colon == std::string_view::npos) return {};
    auto scheme = url.substr(0, colon);
    bool valid = Strings::Ascii::IsAlpha(scheme[0]) && std::all_of(scheme.begin(), scheme.end(), [](char c) {
                     return Strings::Ascii::IsAlnum(c) || c == '+' || c == '-' || c == '.';
                 });
    return valid ? scheme : std::string_view{};
}

} // namespace

Application::Application() : Application(Settings{}) {}

Application::Application(Settings settings, std::shared_ptr<UrlOpener> opener)
    : _settings(std::move(settings)),
      _opener(opener ? std::move(opener) : std::make_shared<SystemUrlOpener>()) {
    _dataPath = DataFolder::Locate(_settings.dataDir);
    // A failure is logged and construction goes on, with the path still set.
    if (auto made = DataFolder::Ensure(_dataPath); !made)
        Log::Error(fmt::format("Cannot make the data folder {}: {}", _dataPath.string(), made.ErrorText()));
    auto files = _settings.machineIdFiles.empty() ? DeviceIdentifier::DefaultMachineIdFiles()
                                                  : _settings.machineIdFiles;
    _deviceId = DeviceIdentifier::Derive(DeviceIdentifier::ReadMachineId(files), _settings.packageId);
    if (_deviceId.empty()) Log::Warning("No machine id: requests go without a device identifier");
}

std::string_view Application::Version() { return ZEV21_VERSION; }

std::string Application::ResolveStoreLink(std::string_view url) const {
    if (Strings::Ascii::ToLower(url.substr(0, MarketPrefix.size())) != MarketPrefix) return std::string(url);
    return _settings.storeRoot + "/" + std::string(url.substr(MarketPrefix.size()));
}

bool Application::OpenUrl(std::string_view url) {
    // The checks below run on the resolved target, so a store link is judged by the address it
    // leads to.
    std::string target = ResolveStoreLink(url);
    std::string scheme = Strings::Ascii::ToLower(SchemeOf(target));
    bool plain = std::none_of(target.begin(), target.end(), [](char c) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and would count as control characters.
        auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
    if (!plain || (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "tel")) {
        Log::Warning(fmt::format("Refusing to open the URL \"{}\"", Strings::UrlRedaction::Location(target)));
        return false;
    }
    Log::Info(fmt::format("Opening {}", Strings::UrlRedaction::Location(target)));
    return _opener->Open(target);
}

void Application::Quit() {
    // Does nothing when no runtime is current.
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->RequestQuit();
}

} // namespace Engine
