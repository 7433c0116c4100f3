/*
 * Ties the cart to the rest of the app: changes asked for here go to _cart, are saved, and come
 * back as events for the lists. OnCreate() plugs this manager into the shared CartActions,
 * WineServices and ReturnToHomeServices, and OnDestroy() unplugs it. The hand-over runs as a
 * chain: the button click shows the redirection screen and starts the analytics routine, whose
 * answer leads either to RedirectionRoutine() and the browser or to OnShopUnreachable().
 */
#include "app/lists/Cart/CartManager.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/ApiHelpers.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/lists/Cart/ShopRedirectionScreen.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/strings/Ascii.h"
#include "engine/strings/UrlEscape.h"
#include "sdk/cloud/DocumentStore.h"

namespace Cart {

using ToastSystem::Models::Toast;
using ToastSystem::Models::ToastType;

void CartManager::OnCreate() {
    _cart.onCartChanged = [this](const WinePtr& wine) { OnCartChanged(wine); };
    _cart.onItemCountChanged = [this](const WinePtr& wine) { OnItemCountChanged(wine); };
    // Lets the cart send a removal through the full path here, with its save, analytics event and
    // undo toast.
    _cart.removeWineFromCart = [this](const WinePtr& wine) { RemoveWineFromCart(wine); };
    auto& actions = CartActions::Current();
    actions.addWineObjectToCart = [this](const WinePtr& wine) { AddWineObjectToCart(wine); };
    actions.removeWineFromCart = [this](const WinePtr& wine) { RemoveWineFromCart(wine); };
    actions.increaseItemCount = [this](const WinePtr& wine) { IncreaseItemCount(wine); };
    actions.decreaseItemCount = [this](const WinePtr& wine) { DecreaseItemCount(wine); };
    auto& services = API::Models::WineServices::Current();
    services.isInCart = [this](const API::Models::Wine& wine) { return _cart.IsIdInCart(wine.GetId()); };
    services.cartAmount = [this](const API::Models::Wine& wine) {
        const LinePtr line = _cart.GetRelatedCartItem(wine.GetId());
        // A wine with no line in the cart counts as 0.
        return line ? line->count : 0;
    };
    Managers::ReturnToHomeServices::Current().reloadCart = [this] { ReloadData(); };
}

void CartManager::OnDestroy() {
    auto& actions = CartActions::Current();
    // These lambdas hold a bare this, so they have to go with the manager; CartActions skips an
    // empty action.
    actions.addWineObjectToCart = actions.removeWineFromCart = nullptr;
    actions.increaseItemCount = actions.decreaseItemCount = nullptr;
    auto& services = API::Models::WineServices::Current();
    services.isInCart = nullptr;
    services.cartAmount = nullptr;
    Managers::ReturnToHomeServices::Current().reloadCart = nullptr;
}

void CartManager::OnCartChanged(const WinePtr& wine) {
    onCartChanged.Invoke();
    onCartListChanged.Invoke(wine);
}

void CartManager::OnItemCountChanged(const WinePtr& wine) {
    onItemCountChanged.Invoke(wine);
    onCartListChanged.Invoke(wine);
}

void CartManager::AddWineObjectToCart(const WinePtr& wine) {
    if (!wine) return;
    if (auto* analytics = Managers::AnalyticsManager::Instance()) analytics->OnAddToCart(wine->GetEan());
    _cart.AddItem(wine, 1);
    Save();
    Toast::Create("Bouteille ajoutée à votre panier", "Annuler",
                  Engine::Guarded(*this,
                                  [this, wine] {
                                      // Works on _cart directly, so undoing sends no analytics
                                      // event and shows no second toast.
                                      _cart.RemoveItem(wine);
                                      Save();
                                  }),
                  ToastSeconds, ToastType::Success);
}

void CartManager::RemoveWineFromCart(const WinePtr& wine) {
    if (!wine) return;
    if (auto* analytics = Managers::AnalyticsManager::Instance()) analytics->OnRemoveFromCart(wine->GetEan());
    _cart.RemoveItem(wine);
    Save();
    Toast::Create("Bouteille supprimée de votre panier", "Annuler",
                  Engine::Guarded(*this,
                                  [this, wine] {
                                      // Puts back one bottle whatever the count was: a line of 3
                                      // returns as 1.
                                      _cart.AddItem(wine, 1);
                                      Save();
                                  }),
                  ToastSeconds, ToastType::Success);
}

void CartManager::IncreaseItemCount(const WinePtr& wine) {
    _cart.IncreaseItemCount(wine, 1);
    Save();
}

void CartManager::DecreaseItemCount(const WinePtr& wine) {
    _cart.DecreaseItemCount(wine);
    Save();
}

void CartManager::ReloadData() {
    // No Save() may come between these two steps, or the emptied cart would overwrite the saved
    // one that LoadData() reads.
    _cart.ClearCart();
    _cart.LoadData(*this);
}

void CartManager::DisplayCartScreen() const {
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen("Cart");
}

void CartManager::OnCartShopButtonClick() {
    if (_cart.GetItems().empty()) return;
    // Looked up at each click; the later steps of the hand-over use the stored reference.
    if (auto* gui = Managers::GuiManager::Instance()) redirectionScreen = gui->GetScreen(RedirectionKey);
    if (auto* screen = redirectionScreen.Get()) screen->Display(true);
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!analytics) {
        Engine::Log::Error("Cart: no analytics manager to hand the cart over");
        return OnShopUnreachable();
    }
    // The cart is turned into JSON at the click. The routine runs on the analytics manager, and
    // its callbacks return here with the address or the failure.
    analytics->StartRoutine(analytics->OnCartShopButtonClickRoutine(
        _cart.GetJson(),
        Engine::Guarded(*this, [this](const std::string& url) { OnPostCartButtonAnalytics(url); }),
        Engine::Guarded(*this, [this] { OnShopUnreachable(); })));
}

void CartManager::OnShopUnreachable() {
    // Does nothing if the screen is gone or is of another type, as the cast then gives null.
    if (auto* screen = dynamic_cast<ShopRedirectionScreen*>(redirectionScreen.Get()))
        screen->ShowUnreachable();
}

void CartManager::OnPostCartButtonAnalytics(const std::string& targetUrl) {
    StartRoutine(RedirectionRoutine(targetUrl));
}

// Takes the address by value: the coroutine is suspended for 3 s, and a reference to the caller's
// string could be dangling by then.
Engine::Routine CartManager::RedirectionRoutine(std::string targetUrl) {
    co_await Engine::Seconds{RedirectionDelay};
    // Fetched after the wait, as the screen may have gone meanwhile.
    if (auto* screen = redirectionScreen.Get()) screen->Display(false);
    Engine::Runtime::Current().Service<Engine::Application>().OpenUrl(targetUrl);
}

} // namespace Cart
