#pragma once
#include "app/api/Interfaces/IWineScreen.h"
#include "app/gui/Screen/Base/Screen.h"
#include "tests/support/app/CatalogueFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Gui::Screen {
class InternetConnectionCheckScreen;
}

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace Managers {
class AnalyticsManager;
class ApiManager;
class WineManager;
class InternetConnectionManager;
class GuiManager;
} // namespace Managers

namespace Testing {

// A screen that records the wine it is given, whether it was shown by then, and its refreshes.
struct WineScreenProbe : Gui::Screen::Base::Screen, API::Interfaces::IWineScreen {
    std::shared_ptr<API::Interfaces::IWineObject> wine;
    bool displayedAtSetup = false;
    int refreshes = 0;
    int refreshesAtDisplay = -1;

    void Setup(std::shared_ptr<API::Interfaces::IWineObject> w) override {
        wine = std::move(w);
        displayedAtSetup = IsDisplay();
    }
    void RefreshGui() override { ++refreshes; }
    void Display(bool display) override {
        if (display) refreshesAtDisplay = refreshes;
        Screen::Display(display);
    }
};

// The main scene of the catalogue: API client, analytics, lookups, connectivity check, screen registry with
// the "Wine" and "Tasting" sheets, the no-connection screen "NoConnection" and popup "NoConnectionPopup", the
// three entry gates, and a tab bar over "Home" and "Search". Preferences are in memory.
class CatalogueScene : public CatalogueFixture {
public:
    // The start-up probe gets `probe`.
    explicit CatalogueScene(Engine::Net::FakeTransport::Response probe = Online());
    static Engine::Net::FakeTransport::Response Online() { return {.body = ProbePage()}; }
    static Engine::Net::FakeTransport::Response Offline() {
        return Engine::Net::FakeTransport::Failure(Engine::Net::NetworkError::NoConnection);
    }

    Managers::ApiManager* api = nullptr;
    Managers::AnalyticsManager* analytics = nullptr;
    Managers::WineManager* wines = nullptr;
    Managers::InternetConnectionManager* connection = nullptr;
    WineScreenProbe* wineScreen = nullptr;
    WineScreenProbe* tastingScreen = nullptr;
    Gui::Screen::InternetConnectionCheckScreen* noConnection = nullptr;
    Gui::Screen::InternetConnectionCheckScreen* noConnectionPopup = nullptr;
    Gui::Components::TabBar::TabBarController* tabBar = nullptr;
    std::map<std::string, Gui::Screen::Base::Screen*> screens; // every screen by key

    static const std::vector<std::string>& GateKeys();

    static std::string ProbePage() {
        return "<html itemscope itemtype=\"http://schema.org/WebPage\">...</html>";
    }
};

} // namespace Testing
