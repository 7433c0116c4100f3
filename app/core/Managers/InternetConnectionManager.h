#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace Managers {

// Knows whether the app is online: probes a public page at start and on each retry, shows the
// no-connection screen or popup, and rebuilds the app's first state (home page, lists, gates, home tab)
// whenever a probe succeeds.
class InternetConnectionManager : public Helpers::Singletons::SceneSingleton<InternetConnectionManager> {
public:
    static constexpr const char* Marker = "schema.org/WebPage";
    static constexpr std::size_t ProbeLength = 80;
    static constexpr double GatesDelay = 0.5;

    // Shown when the start-up probe fails.
    std::string internetConnectionScreenKey;
    // Shown when a connection loss is reported later.
    std::string internetConnectionPopupKey;
    Engine::WeakRef<Gui::Components::TabBar::TabBarController> tabBarController;

    bool IsConnected() const { return _isConnected; }

    // A frame routine; calls back (when set) with whether the probe page was reached.
    Engine::Routine CheckInternetConnection(std::function<void(bool)> callback);
    // The first 80 characters of the page (NUL-padded), or "" on any failure or a status outside 200-298.
    static Engine::Routine GetHtmlFromUri(std::string resource, std::shared_ptr<std::string> html);
    void OnCheckConnectionAtStart(bool connected);
    // Reported by every catalogue request that fails with a network or HTTP error.
    void OnConnectionLost();
    void OnRetrieveConnection();
    Engine::Routine BackToHomePage();

protected:
    void OnStart() override;

private:
    bool _isConnected = false;
};

} // namespace Managers
