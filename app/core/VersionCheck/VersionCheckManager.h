#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/core/VersionCheck/Models/VersionCheckResponse.h"
#include "engine/core/Template.h"

#include <optional>

namespace ThirdParty::Vantor::VersionCheck::Scripts {

class VersionCheckScreen;

// Compares the app's version with the minimum one published in the document store, once per start, and
// shows the version screen when the app is older. "Loading" is shown meanwhile.
class VersionCheckManager : public Helpers::Singletons::SceneSingleton<VersionCheckManager> {
public:
    Engine::Template versionCheckScreenTemplate;
    std::optional<Models::VersionCheckResponse> Version;
    bool VersionChecked = false;

    void GetVersion();
    bool IsUpToDate() const;
    void CheckVersion();
    void OnUpdateButtonClick();
    void OnIgnoreButtonClick();

    // The app's version as the record writes it: the digits of "1.2.3" run together, 123.
    static float CurrentVersionNumber();
    // The number a version text gives once its dots are removed, read as far as it is a number: 0, with a
    // warning, for a text that does not start with one.
    static float VersionNumber(std::string_view version);
    VersionCheckScreen* GetScreen() const { return _instantiatedVersionCheckScreen.Get(); }

protected:
    void OnStart() override;

private:
    VersionCheckScreen* MakeScreen();

    Engine::WeakRef<VersionCheckScreen> _instantiatedVersionCheckScreen;
};

} // namespace ThirdParty::Vantor::VersionCheck::Scripts
