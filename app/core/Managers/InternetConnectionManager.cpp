/*
 * Probes a page to decide whether the app is online and moves the screens accordingly. A
 * successful probe marks the app connected and starts the return to the home page before its
 * caller is told, so callers handle only what is theirs. Failed requests reported later drop the
 * connected state, which a further successful probe restores.
 */
#include "app/core/Managers/InternetConnectionManager.h"

#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Unicode.h"

namespace Managers {

void InternetConnectionManager::OnStart() {
    // Only failure needs handling in this callback: on success the check has already started the
    // return home.
    StartRoutine(CheckInternetConnection([this](bool connected) { OnCheckConnectionAtStart(connected); }));
}

Engine::Routine InternetConnectionManager::CheckInternetConnection(std::function<void(bool)> callback) {
    co_await Engine::NextFrame{};
    // Shared with the nested routine, which has no return value and leaves the page text here.
    auto html = std::make_shared<std::string>();
    co_await GetHtmlFromUri(Static::AppData::Settings().ProbeUrl, html);
    // A short page arrives padded with NULs, so even an empty reply passes the first test and the
    // marker decides. The marker has 18 characters and must fit whole in the first 80, so it can
    // start at index 62 at the latest.
    const bool connected = !html->empty() && html->find(Marker) != std::string::npos;
    if (connected) {
        _isConnected = true;
        // Whenever connectivity comes back, the app rebuilds its home state.
        StartRoutine(BackToHomePage());
    }
    if (callback) callback(connected);
}

Engine::Routine InternetConnectionManager::GetHtmlFromUri(std::string resource,
                                                          std::shared_ptr<std::string> html) {
    // None of the catalogue API's headers; redirections followed; the transport's own time limit.
    auto request = Engine::Net::WebRequest::Get(std::move(resource));
    const Engine::Net::WebRequest& reply = co_await request->SendWebRequest();
    const long status = reply.GetStatusCode();
    if (reply.IsNetworkError() || status < 200 || status > 298) {
        html->clear();
        co_return;
    }
    // Characters, not bytes: a page full of accents still shows its marker within the block.
    const auto block = Engine::Strings::Unicode::FirstCharacters(reply.GetText(), ProbeLength);
    *html = std::string(block.text).append(ProbeLength - block.characters, '\0');
}

void InternetConnectionManager::OnCheckConnectionAtStart(bool connected) {
    _isConnected = connected;
    if (!connected)
        if (GuiManager* gui = GuiManager::Instance()) gui->DisplayScreen(internetConnectionScreenKey);
}

void InternetConnectionManager::OnConnectionLost() {
    // Several requests may fail together: the first one clears the flag and shows the popup, the
    // others stop here until a connection is found again.
    if (!_isConnected) return;
    _isConnected = false;
    if (WineManager* wines = WineManager::Instance()) wines->ClearCachedApiResponse();
    if (GuiManager* gui = GuiManager::Instance()) gui->DisplayScreen(internetConnectionPopupKey);
}

void InternetConnectionManager::OnRetrieveConnection() {
    _isConnected = true;
    StartRoutine(BackToHomePage());
}

Engine::Routine InternetConnectionManager::BackToHomePage() {
    GuiManager* gui = GuiManager::Instance();
    if (gui) gui->HideAllScreen();
    const ReturnToHomeServices& services = ReturnToHomeServices::Current();
    for (const auto* reload :
         {&services.reloadHomePage, &services.reloadFavorites, &services.reloadCart, &services.reloadHistory})
        if (*reload) (*reload)();
    // The gates come up after this pause, on top of a state already hidden and reloaded.
    co_await Engine::RealSeconds{GatesDelay};

    // Looked up again because the manager may have been destroyed during the wait.
    gui = GuiManager::Instance();
    if (gui) {
        Engine::Preferences& preferences = Engine::Preferences::Current();
        if (preferences.GetInt(Static::AppData::CguPrefKey) <= 0) gui->DisplayScreen("CGUScreen");
        // A stored age of 17 still shows the gate, 18 passes.
        if (preferences.GetInt(Static::AppData::MajorityPrefsKey) <= 17)
            gui->DisplayScreen("Neutral Age Screen");
        if (MainManager::IsFirstTimeInApp()) gui->DisplayScreen("OnBoarding");
    }
    if (auto* tabBar = tabBarController.Get()) tabBar->ForceSelectScreen("Home");
}

} // namespace Managers
