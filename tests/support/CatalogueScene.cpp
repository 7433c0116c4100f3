/*
 * Builds a scene with the catalogue's screens, tab bar and managers for tests to act on. The
 * constructor scripts the answer of the connection probe, swaps in preferences held in memory,
 * creates the objects and then steps the runtime until the start-up work is done. The screens map
 * and the pointer members refer to objects owned by the scene, so they hold no longer than the
 * scene does.
 */
#include "tests/support/CatalogueScene.h"

#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenObjects.h"

namespace Testing {

using Gui::Screen::Base::Screen;

// The list is built at the first call and lives until the program ends, so the reference may be
// kept.
const std::vector<std::string>& CatalogueScene::GateKeys() {
    static const std::vector<std::string> keys{"CGUScreen", "Neutral Age Screen", "OnBoarding"};
    return keys;
}

CatalogueScene::CatalogueScene(bool online) {
    using Engine::Net::FakeTransport;
    // Scripted before the scene is built, so that the answer is ready when the connection is first
    // probed.
    Respond(ProbeUrl, online ? FakeTransport::Response{.body = ProbePage()}
                             : FakeTransport::Failure(Engine::Net::NetworkError::NoConnection));
    // Preferences in memory start empty for each scene and leave nothing on disk for the next
    // test.
    harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        wineScreen = &MakeScreen<WineScreenProbe>(scene, "Wine");
        tastingScreen = &MakeScreen<WineScreenProbe>(scene, "Tasting");
        screens["Wine"] = wineScreen;
        screens["Tasting"] = tastingScreen;
        std::vector<std::string> plain{"NoConnection", "NoConnectionPopup", "Home", "Search"};
        plain.insert(plain.end(), GateKeys().begin(), GateKeys().end());
        for (const std::string& key : plain) screens[key] = &MakeScreen<Screen>(scene, key);
        // These lookups must come after the loop above: on a missing key, operator[] would add an
        // empty entry and return null.
        noConnection = screens["NoConnection"];
        noConnectionPopup = screens["NoConnectionPopup"];

        Engine::SceneObject& bar = scene.CreateObject("TabBar", std::make_unique<Engine::RectTransform>());
        tabBar = &bar.AddComponent<Gui::Components::TabBar::TabBarController>();
        for (const char* key : {"Home", "Search"}) {
            // The item is made as a child of the bar, and its key must equal that of a screen
            // above.
            Engine::SceneObject& item = Engine::RectTransform::CreateObject(std::string(key) + "Item", &bar);
            item.AddComponent<Gui::Components::TabBar::TabBarItem>().relatedScreenKey = key;
        }

        scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        api = &scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        wines = &scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
        connection = &scene.CreateObject("Connection").AddComponent<Managers::InternetConnectionManager>();
        // Both keys name screens registered above.
        connection->internetConnectionScreenKey = "NoConnection";
        connection->internetConnectionPopupKey = "NoConnectionPopup";
        connection->tabBarController = tabBar;
    });
    Settle();
}

} // namespace Testing
