/*
 * Sets up one scene in which the favourites and cart managers work together with their screens,
 * and gives tests helpers to drive and observe it. Use has two stages: the constructor installs
 * the application services and the probe's answer, then Start builds the scene and fills the
 * pointers. After that a test scripts further answers with Respond, acts through the managers,
 * lets the scene run with Settle, and reads the result from the toast helpers, the screens, the
 * opener or the sent requests. The destructor resets the static action tables, which would
 * otherwise outlive the scene.
 */
#pragma once
#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/gui/ToastSystem/Gui/Screens/ToastScreen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Cart/CartManager.h"
#include "app/lists/Cart/ShopRedirectionScreen.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "app/lists/Favorites/FavoritesExportScreen.h"
#include "app/lists/Favorites/FavoritesImportScreen.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "app/scenes/FavoritesBackupView.h"
#include "app/scenes/ListScreensView.h"
#include "app/scenes/ShopRedirectionView.h"
#include "app/scenes/ToastView.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/app/CatalogueFixture.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/ScreenObjects.h"

#include <string>
#include <vector>

namespace Testing {

// The favourites and cart managers with the app's own backup and redirection pages, the toasts, the
// catalogue client and the connectivity check, against the scripted transport. Opened URLs are recorded.
struct ListsScene : CatalogueFixture {
    // Null until Start has run. The scene owns the components, so the pointers here only borrow
    // them and end with the scene.
    Favorites::FavoritesManager* favorites = nullptr;
    Cart::CartManager* cart = nullptr;
    Gui::Screen::MainScene::FavoritesExportScreen* exportScreen = nullptr;
    Gui::Screen::MainScene::FavoritesImportScreen* importScreen = nullptr;
    Cart::ShopRedirectionScreen* redirection = nullptr;
    // Given to the cart view's builder and also set on the cart page's canvas, so the two must
    // stay one value.
    static constexpr int CartOrder = 7;
    Gui::Screen::Base::AnimatedScreen* favoritesScreen = nullptr;
    Gui::Screen::Base::AnimatedScreen* cartScreen = nullptr;
    WineScreenProbe* wineScreen = nullptr;
    Gui::Screen::InternetConnectionCheckScreen* popup = nullptr;
    Managers::InternetConnectionManager* connection = nullptr;
    ToastSystem::ToastManager* toasts = nullptr;
    // Shared with the Application service, so a test reads the same record that the app's code
    // writes to.
    std::shared_ptr<Engine::RecordingUrlOpener> opener = std::make_shared<Engine::RecordingUrlOpener>();

    // Services go in before Start adds any component, so one that asks for them as early as its
    // creation gets these.
    ListsScene() {
        Engine::Application::Settings app;
        // Saved lists and the machine id are looked up under the fixture's folder, which keeps the
        // tests off the data of the machine they run on.
        app.dataDir = (folder / "data").string();
        app.machineIdFiles = {folder / "machine-id"};
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app, opener));
        // The type argument registers the object under the Engine::Preferences interface rather
        // than under its concrete class. Being in memory, the preferences start empty for each
        // scene.
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        // The probe is answered from the outset, so a test that is not about connectivity need not
        // script it. A later Respond for ProbeUrl can describe another state.
        Respond(ProbeUrl, {.body = "<html itemscope itemtype=\"http://schema.org/WebPage\">...</html>"});
    }
    // Runs before the base's members are destroyed, so the tables are emptied while the harness
    // and its scene still exist. Without this, the next test could call into managers that are
    // gone.
    ~ListsScene() {
        API::Models::WineServices::Current() = {};
        Favorites::FavoritesActions::Current() = {};
        Cart::CartActions::Current() = {};
        Managers::ReturnToHomeServices::Current() = {};
    }

    // Returns the root, not the container: Start looks the child up again by the name "Container",
    // so that name must match in both places.
    static Engine::SceneObject& Page(Engine::Scene& scene, const char* key) {
        Engine::SceneObject& root = scene.CreateObject(key, std::make_unique<Engine::RectTransform>());
        Engine::RectTransform::Of(root)->Stretch();
        root.AddComponent<Engine::Canvas>();
        root.AddComponent<Engine::CanvasScaler>();
        Engine::SceneObject& container = Engine::RectTransform::CreateObject("Container", &root);
        Engine::RectTransform::Of(container)->Stretch();
        return root;
    }

    // Call it once, before any pointer above is used. The screens, with their keys, are in place
    // before GuiManager is added last, so it does not meet a half-built set.
    void Start() {
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            auto& exportRoot = Page(scene, "FavoritesExport");
            AppScenes::FavoritesBackupView::Export(exportRoot, *exportRoot.Find("Container"));
            auto& importRoot = Page(scene, "FavoritesImport");
            AppScenes::FavoritesBackupView::Import(importRoot, *importRoot.Find("Container"));
            auto& shopRoot = Page(scene, "ShopRedirection");
            AppScenes::ShopRedirectionView::Build(shopRoot, *shopRoot.Find("Container"));
            exportScreen = exportRoot.GetComponent<Gui::Screen::MainScene::FavoritesExportScreen>();
            importScreen = importRoot.GetComponent<Gui::Screen::MainScene::FavoritesImportScreen>();
            redirection = shopRoot.GetComponent<Cart::ShopRedirectionScreen>();
            auto& favoritesRoot = Page(scene, "Favorites");
            favoritesScreen =
                &AppScenes::ListScreensView::Favorites(favoritesRoot, *favoritesRoot.Find("Container"));
            // The builder is not told a key, so it is set here, as for the cart page below.
            favoritesScreen->key = "Favorites";
            auto& cartRoot = Page(scene, "Cart");
            cartScreen = &AppScenes::ListScreensView::Cart(cartRoot, *cartRoot.Find("Container"), CartOrder);
            cartScreen->key = "Cart";
            cartRoot.GetComponent<Engine::Canvas>()->SetSortingOrder(CartOrder);
            wineScreen = &MakeScreen<WineScreenProbe>(scene, "Wine");
            // Bare screens are enough here: they only have to exist as places to go to under these
            // keys.
            for (const char* key : {"Home", "NoConnection"})
                MakeScreen<Gui::Screen::Base::Screen>(scene, key);
            popup = &MakeScreen<Gui::Screen::InternetConnectionCheckScreen>(scene, "NoConnectionPopup");
            // This popup is made without its view, so a retry button is hung under it and wired by
            // hand.
            Engine::SceneObject& retry =
                Engine::RectTransform::CreateObject("Retry", &popup->GetSceneObject());
            retry.AddComponent<Engine::Image>();
            popup->retryButton = &retry.AddComponent<Engine::Button>();
            toasts = &AppScenes::ToastView::BuildManager(scene);
            scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
            scene.CreateObject("AnalyticsManager").AddComponent<Managers::AnalyticsManager>();
            scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
            connection =
                &scene.CreateObject("Connection").AddComponent<Managers::InternetConnectionManager>();
            // Both keys must equal the names of the screens made above, the full page and the
            // popup.
            connection->internetConnectionScreenKey = "NoConnection";
            connection->internetConnectionPopupKey = "NoConnectionPopup";
            favorites = &scene.CreateObject("FavoritesManager").AddComponent<Favorites::FavoritesManager>();
            cart = &scene.CreateObject("CartManager").AddComponent<Cart::CartManager>();
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
        // Lets the components get through their start-up, so a test's first action does not land
        // in the middle of it.
        Settle(8);
    }

    // The resource JSON of a catalogue wine.
    static std::string WineJson(int id, const std::string& ean) {
        // For id 4 the label reads "Vin Rouge Domaine 4" and the price is 12.5 whatever the id.
        // The EAN is pasted in without escaping, so it must hold no quotes or backslashes.
        return "{\"id\":" + std::to_string(id) + ",\"idVantor\":\"ZEV21-" + std::to_string(id) +
               "\",\"ean\":\"" + ean + "\",\"libelle\":\"Vin Rouge Domaine " + std::to_string(id) +
               "\",\"prixVente\":12.5}";
    }
    // Eleven fixed digits and then 10 + id: id 4 gives 3760000000014. The result has 13 digits for
    // ids 0 to 89; from 90 on it would grow to 14.
    static std::string Ean(int id) { return "37600000000" + std::to_string(10 + id); }
    // The catalogue knows the wine `id` by its EAN.
    void Catalogue(int id) {
        // The address holds a single EAN and the body is an array of one wine, so this answers a
        // lookup of that wine alone.
        Respond(std::string(ApiBaseUrl) + "wines?ean[]=" + Ean(id),
                {.body = "[" + WineJson(id, Ean(id)) + "]"});
    }
    // Builds a new object at every call. Two calls with one id give equal wines at different
    // addresses, which shows whether a list matches by content or by pointer.
    std::shared_ptr<API::Interfaces::IWineObject> MakeWine(int id) {
        return std::make_shared<API::Models::Wine>(WineJson(id, Ean(id)));
    }
    // The toast on screen now, or null.
    const ToastSystem::Models::Toast* ShownToast() const {
        // A current toast may exist while its screen is not displayed, so both are checked. The
        // pointer is borrowed from the manager: use it at once and do not keep it across a Settle.
        const auto& toast = toasts->GetCurrentToast();
        return toast && toasts->GetToastScreen()->IsDisplay() ? toast.get() : nullptr;
    }
    // An empty string means that no toast is on screen.
    std::string ToastMessage() const { return ShownToast() ? ShownToast()->message : ""; }
    // Presses the toast's action button.
    void PressToastButton() {
        // Holds its own copy of the toast pointer, so the toast outlives its callback even if that
        // replaces the current one. With no toast, or one without an action, only the Settle
        // happens.
        if (auto toast = toasts->GetCurrentToast(); toast && toast->onButtonClick) toast->onButtonClick();
        Settle();
    }

    // Keeps the order of the transport's record and any repeats, so a test can check how often a
    // URL was asked for.
    std::vector<std::string> SentUrls(Engine::Net::HttpMethod method) const {
        std::vector<std::string> urls;
        for (const auto& sent : fake->Sent())
            if (sent.method == method) urls.push_back(sent.url);
        return urls;
    }
};

} // namespace Testing
