/*
 * Starts the app in one pass, where each step relies on those before it. The settings shape the
 * Application, which gives the data folder; once that folder proves writable, the log file,
 * preferences, bundles and push messaging are set up in it. The settings then move to AppData, and
 * the scenes are registered and the main one loaded. Bad settings, an unwritable folder or a
 * failed scene load end the start with their own result, while failing preferences are only
 * logged.
 */
#include "app/scenes/AppSetup.h"

#include "app/core/Static/AppData.h"
#include "app/core/Vantor/Core/RuntimeObjectManager.h"
#include "app/scenes/ArScene.h"
#include "app/scenes/MainScene.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/storage/SqlitePreferences.h"
#include "sdk/cloud/DocumentStore.h"
#include "sdk/push/PushMessaging.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace AppScenes {

namespace {

// Tries a real write instead of reading permissions. The folder must already exist, since opening
// a stream does not create it.
bool IsWritable(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path probe = folder / ".zev21-write-test";
    // The stream is a temporary, closed at the end of this condition, so the file is no longer
    // open when it is removed below.
    if (!(std::ofstream(probe) << "")) {
        error = "cannot write in it";
        return false;
    }
    // A probe that cannot be removed is no failure: the write has succeeded, and the next run
    // opens the same name again.
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

} // namespace

void AppSetup::RemoveUnfinishedSaves(const std::filesystem::path& data) {
    // A run killed in the middle of a save leaves its temporary file; nothing else will ever remove it.
    if (int removed = Engine::AtomicFile::RemoveStaleTemporaries(data))
        Engine::Log::Info(std::to_string(removed) + " unfinished save(s) removed from the data folder");
}

AppSetup::Result AppSetup::Start(Engine::Runtime& runtime, const Options& options) {
    Static::AppSettings settings;
    std::string error;
    if (!Static::AppSettings::Load(options.configFile, settings, error)) {
        Engine::Log::Error(error);
        return Result::BadSettings;
    }
    Engine::Application::Settings application;
    // Only settings that are filled in replace the Application's own defaults.
    if (!settings.PackageIdentifier.empty()) application.packageId = settings.PackageIdentifier;
    if (!settings.StoreRootUrl.empty()) application.storeRoot = settings.StoreRootUrl;
    application.dataDir = options.dataDir;
    auto app = std::make_shared<Engine::Application>(
        application, options.recordOpenedUrls ? std::make_shared<Engine::RecordingUrlOpener>() : nullptr);
    // Asked of the Application, because options.dataDir may be empty and the real folder is then
    // chosen there.
    const std::filesystem::path data = app->PersistentDataPath();
    if (!IsWritable(data, error)) {
        Engine::Log::Error(fmt::format("The data folder {} cannot be used: {}", data.string(), error));
        return Result::DataFolderNotWritable;
    }
    runtime.SetService(app);
    if (options.logToFile)
        Engine::Log::AddSink(std::make_shared<Engine::FileLogSink>((data / "zev21.log").string()));
    // Done before preferences and push messaging are opened on the folder.
    RemoveUnfinishedSaves(data);

    if (auto preferences = Engine::SqlitePreferences::Open(data / Engine::SqlitePreferences::FileName))
        runtime.SetService(std::shared_ptr<Engine::Preferences>(std::move(preferences).Value()));
    else
        Engine::Log::Error(
            fmt::format("Preferences cannot be opened, nothing will be kept after this run: {}",
                        preferences.ErrorText()));

    // The probe, documents, pictures, bundles, sounds and files: none waits for ever on a silent server.
    runtime.Service<Engine::Net::WebRequests>().SetDefaultLimits(settings.RequestLimits());
    Engine::Bundles::ContentBundles::Install(runtime.Service<Engine::Net::WebRequests>(), data / "bundles");

    Sdk::Push::PushMessaging::Options push;
    push.dataFolder = data;
    if (!settings.DocumentStoreUrl.empty()) push.store = Sdk::Cloud::DocumentStore(settings.DocumentStoreUrl);
    runtime.SetService(std::make_shared<Sdk::Push::PushMessaging>(std::move(push)));
    // The move empties the local settings, so whatever reads them has to stand above this line.
    Static::AppData::SetSettings(std::move(settings));

    Vantor::Core::RuntimeObjectManager::InitializeApp();
    // Both scenes are registered before the load, which finds its scene by name; the AR scene is
    // not loaded here.
    MainScene::Register();
    ArScene::Register();
    return runtime.GetScenes().Load(MainScene::Name) ? Result::Started : Result::NoMainScene;
}

} // namespace AppScenes
