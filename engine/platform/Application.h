#pragma once
#include "engine/platform/UrlOpener.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the app is and where it lives on this device; one per run, kept as a runtime service.
class Application {
public:
    struct Settings {
        std::string packageId = "fr.zev21.companion";
        std::string dataDir;                                   // `--data-dir`; empty: the XDG data home
        std::string storeRoot = "https://store.zev21.fr/apps"; // where "market://" links lead
        std::vector<std::filesystem::path> machineIdFiles;     // empty: the system's
    };

    // Default settings and the system opener, as made by Runtime::Service.
    Application();
    // The system opener unless one is given.
    explicit Application(Settings settings, std::shared_ptr<UrlOpener> opener = nullptr);

    // The version of this build, from the project version ("1.2.3").
    static std::string_view Version();
    const std::string& PackageId() const { return _settings.packageId; }
    // The private data folder, created if it was missing.
    const std::filesystem::path& PersistentDataPath() const { return _dataPath; }
    // Stable for this device and package; "" when the machine has no id to derive it from.
    const std::string& DeviceUniqueIdentifier() const { return _deviceId; }

    // Opens an http, https, mailto or tel URL with the opener; a "market://" link opens the store page over
    // https. Anything else, or a URL with spaces or control characters, is refused with a warning.
    bool OpenUrl(std::string_view url);
    // What OpenUrl hands its URLs to.
    const UrlOpener& GetUrlOpener() const { return *_opener; }
    // The https page of a "market://" link; other URLs unchanged.
    std::string ResolveStoreLink(std::string_view url) const;
    // Asks the current runtime to stop after this frame.
    void Quit();

private:
    Settings _settings;
    std::shared_ptr<UrlOpener> _opener;
    std::filesystem::path _dataPath;
    std::string _deviceId;
};

} // namespace Engine
