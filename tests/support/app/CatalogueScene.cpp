/*
 * Builds a scene with the catalogue's screens, tab bar and managers, including real connection
 * screens with a retry button. The constructor takes the probe's answer from the test, scripts it,
 * replaces the preferences and creates the objects, then steps the runtime so that the start-up
 * work is over when the test begins. Tests reach the parts through the screens map or the pointer
 * members, which the scene owns and which are valid while it lives.
 */
#include "tests/support/app/CatalogueScene.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/ScreenObjects.h"

namespace Testing {

using Gui::Screen::Base::Screen;

// Built once, at the first call, and kept until the program ends, so callers may hold the
// reference.
const std::vector<std::string>& CatalogueScene::GateKeys() {
    static const std::vector<std::string> keys{"CGUScreen", "Neutral Age Screen", "OnBoarding"};
    return keys;
}

CatalogueScene::CatalogueScene(Engine::Net::FakeTransport::Response probe) {
    // The answer must be scripted before the scene exists, because the steps at the end already
    // let the connection be probed.
    Respond(ProbeUrl, std::move(probe));
    // Set before the managers are created, so that they find empty preferences and not values left
    // by another test.
    harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        wineScreen = &MakeScreen<WineScreenProbe>(scene, "Wine");
        tastingScreen = &MakeScreen<WineScreenProbe>(scene, "Tasting");
        screens["Wine"] = wineScreen;
        screens["Tasting"] = tastingScreen;
        // Both connection screens are wired in the same way; the button and colour that a scene
        // file would otherwise supply are set by hand.
        for (const char* key : {"NoConnection", "NoConnectionPopup"}) {
            auto& screen = MakeScreen<Gui::Screen::InternetConnectionCheckScreen>(scene, key);
            Engine::SceneObject& button =
                Engine::RectTransform::CreateObject("Retry", &screen.GetSceneObject());
            // The image is added before the button on the same object.
            button.AddComponent<Engine::Image>();
            screen.retryButton = &button.AddComponent<Engine::Button>();
            screen.disabledColor = {0.5f, 0.5f, 0.5f, 1};
            screens[key] = &screen;
        }
        std::vector<std::string> plain{"Home", "Search"};
        // The gates get plain screens too, so a test can see one shown without its real content.
        plain.insert(plain.end(), GateKeys().begin(), GateKeys().end());
        for (const std::string& key : plain) screens[key] = &MakeScreen<Screen>(scene, key);
        // The map holds pointers to the base class, so the derived type has to be recovered. The
        // cast gives null if another kind of screen were registered under the key, and the lookups
        // must follow the loop that fills the map.
        noConnection = dynamic_cast<Gui::Screen::InternetConnectionCheckScreen*>(screens["NoConnection"]);
        noConnectionPopup =
            dynamic_cast<Gui::Screen::InternetConnectionCheckScreen*>(screens["NoConnectionPopup"]);

        Engine::SceneObject& bar = scene.CreateObject("TabBar", std::make_unique<Engine::RectTransform>());
        tabBar = &bar.AddComponent<Gui::Components::TabBar::TabBarController>();
        for (const char* key : {"Home", "Search"}) {
            Engine::SceneObject& item = Engine::RectTransform::CreateObject(std::string(key) + "Item", &bar);
            // "Home" and "Search" are also keys of plain screens above, which is how a tab finds
            // its screen.
            item.AddComponent<Gui::Components::TabBar::TabBarItem>().relatedScreenKey = key;
        }

        scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        api = &scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        analytics = &scene.CreateObject("AnalyticsManager").AddComponent<Managers::AnalyticsManager>();
        wines = &scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
        connection = &scene.CreateObject("Connection").AddComponent<Managers::InternetConnectionManager>();
        // The manager refers to screens by key, so these texts must match the ones registered
        // above.
        connection->internetConnectionScreenKey = "NoConnection";
        connection->internetConnectionPopupKey = "NoConnectionPopup";
        connection->tabBarController = tabBar;
    });
    // Runs four frames by default, in which the scripted probe is answered and its continuations
    // are delivered.
    Settle();
}

} // namespace Testing
