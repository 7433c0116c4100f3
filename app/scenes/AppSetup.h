#pragma once
#include <filesystem>
#include <string>

namespace Engine {
class Runtime;
}

namespace AppScenes {

// Brings the app up on a runtime: settings, the private data folder (cleared of unfinished saves) and its
// log file, the preferences store, push messaging, the runtime objects, then the main scene.
class AppSetup {
public:
    struct Options {
        std::string configFile; // config/app.json
        std::string dataDir;    // empty: the user's data folder
        bool logToFile = true;
        // No browser to show a page (a headless run): opened addresses are logged and recorded.
        bool recordOpenedUrls = false;
    };

    enum class Result { Started, BadSettings, DataFolderNotWritable, NoMainScene };
    // Anything but Started comes with the reason in the log. Nothing is loaded when the settings file is
    // missing or broken, or the data folder cannot be written.
    static Result Start(Engine::Runtime& runtime, const Options& options);

private:
    static void RemoveUnfinishedSaves(const std::filesystem::path& data);
};

} // namespace AppScenes
