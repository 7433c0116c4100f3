/*
 * Fetches the published version record, compares it with the app's own version and puts up a
 * screen when the app is older. OnStart sends the request and shows "Loading"; the reply stores
 * the record in Version and calls CheckVersion, which hides "Loading" and either finishes or fills
 * the screen. MakeScreen builds that screen on first need, and its buttons come back to the two
 * click handlers here.
 */
#include "app/core/VersionCheck/VersionCheckManager.h"

#include "app/core/Static/AppData.h"
#include "app/core/VersionCheck/VersionCheckScreen.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "sdk/cloud/DocumentStore.h"

#include <fmt/format.h>

#include <charconv>

namespace ThirdParty::Vantor::VersionCheck::Scripts {

void VersionCheckManager::OnStart() {
    GetVersion();
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen("Loading");
}

void VersionCheckManager::GetVersion() {
    Engine::Log::Info("Get version");
    const Sdk::Cloud::DocumentStore store(Static::AppData::Settings().DocumentStoreUrl);
    store.Document("AppVersion", "Android")
        .Get()
        .ContinueWith(
            Engine::Guarded(*this, [this](const Sdk::Cloud::Task<Sdk::Cloud::StoredDocument>& reply) {
                // A document the store does not hold reads as an empty record: no minimum version.
                if (!reply.IsCompletedSuccessfully()) {
                    if (!reply.Error().empty()) Engine::Log::Error(reply.Error());
                    Engine::Log::Error("Unable To Get version");
                    return;
                }
                // Version has to be stored before CheckVersion runs, which compares with it and
                // hands it to the screen.
                Version = reply.Result().ConvertTo<Models::VersionCheckResponse>();
                Engine::Log::Info(fmt::format("Version record: {} ({})", Version->Version, Version->Title));
                VersionChecked = true;
                CheckVersion();
            }));
}

float VersionCheckManager::CurrentVersionNumber() { return VersionNumber(Engine::Application::Version()); }

// "1.2.3" becomes "123" and gives 123. Reading stops at the first character that does not fit, so
// "1.2.3b" also gives 123, while "beta" gives 0.
float VersionCheckManager::VersionNumber(std::string_view version) {
    std::string digits(version);
    // The dots go first, as otherwise "1.2.3" would be read as 1.2.
    std::erase(digits, '.');
    float number = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc()) {
        Engine::Log::Warning(fmt::format("Version {} is not a number", version));
        return 0;
    }
    return number;
}

// An equal version is up to date: 123 against 123 passes, 122 does not. With no record yet the
// answer is false.
bool VersionCheckManager::IsUpToDate() const { return Version && CurrentVersionNumber() >= Version->Version; }

void VersionCheckManager::CheckVersion() {
    Engine::Log::Info(fmt::format("{}", CurrentVersionNumber()));
    Engine::Log::Info(fmt::format("{}", Version ? Version->Version : 0.0f));
    if (auto* gui = Managers::GuiManager::Instance()) gui->HideScreen("Loading");
    if (IsUpToDate()) {
        Engine::Log::Info("Up to date");
        VersionChecked = true;
        return;
    }
    // Needs Version to be set. The record travels as a std::any of exactly its own type, which is
    // what the screen's any_cast looks for.
    if (VersionCheckScreen* screen = MakeScreen()) screen->SetupAndDisplay(*Version);
}

void VersionCheckManager::OnUpdateButtonClick() {
    auto& app = Engine::Runtime::Current().Service<Engine::Application>();
    app.OpenUrl("market://details?id=" + app.PackageId());
}

void VersionCheckManager::OnIgnoreButtonClick() {
    VersionChecked = true;
    if (VersionCheckScreen* screen = MakeScreen()) screen->Display(false);
}

VersionCheckScreen* VersionCheckManager::MakeScreen() {
    // The reference is weak, so a screen that has been destroyed reads as unset and a new one is
    // made.
    if (!_instantiatedVersionCheckScreen) {
        Engine::SceneObject* object =
            Engine::Instantiate(versionCheckScreenTemplate, GetSceneObject().GetScene());
        _instantiatedVersionCheckScreen = object ? object->GetComponent<VersionCheckScreen>() : nullptr;
        if (!_instantiatedVersionCheckScreen)
            Engine::Log::Error("The version screen template makes no version screen");
    }
    return _instantiatedVersionCheckScreen.Get();
}

} // namespace ThirdParty::Vantor::VersionCheck::Scripts
