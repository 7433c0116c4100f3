#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Cart/Models/Cart.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace Gui::Screen::Interface {
class IScreen;
}

namespace Cart {

// Owns the cart: changes it for the list items, saves it after every change, reloads it from the
// catalogue when the app comes back to its home page, and hands it over to the retailer's reservation site.
class CartManager : public Helpers::Singletons::SceneSingleton<CartManager> {
public:
    using WinePtr = Models::Cart::WinePtr;
    using LinePtr = Models::Cart::LinePtr;

    static constexpr float ToastSeconds = 2.5f;
    static constexpr double RedirectionDelay = 3;
    static constexpr const char* RedirectionKey = "ShopRedirection";

    // Raised after a line is added or removed.
    Engine::Event<> onCartChanged;
    // Raised after a line's count changes.
    Engine::Event<WinePtr> onItemCountChanged;
    // Raised after any change, after the two above; the lists follow it.
    Engine::Event<WinePtr>& onCartListChanged = CartActions::Current().onCartListChanged;
    // The screen shown while the shop site is being opened.
    Engine::WeakRef<Gui::Screen::Interface::IScreen> redirectionScreen;

    // Puts a bottle of the wine in the cart (one more when it is there), saves, and offers to undo.
    void AddWineObjectToCart(const WinePtr& wine);
    // Takes the wine's line out, saves, and offers to put one bottle back.
    void RemoveWineFromCart(const WinePtr& wine);
    void IncreaseItemCount(const WinePtr& wine);
    // The last bottle takes the line out, as RemoveWineFromCart does.
    void DecreaseItemCount(const WinePtr& wine);
    std::vector<LinePtr> GetCartItems() const { return _cart.GetItems(); }
    std::vector<WinePtr> GetWineObjects() const { return _cart.GetWineObjects(); }
    bool IsItemInCart(const WinePtr& wine) const { return _cart.IsItemInCart(wine); }
    LinePtr GetRelatedCartItem(const WinePtr& wine) const {
        return wine ? _cart.GetRelatedCartItem(wine->GetId()) : nullptr;
    }
    const Models::Cart& GetCart() const { return _cart; }
    // Empties the cart in memory and loads the saved one again.
    void ReloadData();
    void DisplayCartScreen() const;

    // Shows the redirection screen and starts a hand-over: the shop's address from the document store,
    // the usage event, then after 3 s the site in the browser. Nothing for an empty cart.
    void OnCartShopButtonClick();
    void OnPostCartButtonAnalytics(const std::string& targetUrl);
    Engine::Routine RedirectionRoutine(std::string targetUrl);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnCartChanged(const WinePtr& wine);
    void OnItemCountChanged(const WinePtr& wine);
    void Save() const { _cart.SaveData(); }
    // The shop's address did not come: the redirection screen says so instead of waiting for ever.
    void OnShopUnreachable();

    Models::Cart _cart;
};

} // namespace Cart
