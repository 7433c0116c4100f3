#pragma once
#include "app/lists/Cart/Models/CartItem.h"
#include "app/lists/Cart/Models/CartSavedData.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Cart::Models {

// The cart's lines, one per wine id, in the order they were added.
class Cart {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    using LinePtr = std::shared_ptr<CartItem>;

    // Told after a line is added or removed, and after a line's count changes.
    std::function<void(const WinePtr&)> onCartChanged;
    std::function<void(const WinePtr&)> onItemCountChanged;
    // How a decrease to no bottle takes the line out: through the manager, with its toast and save.
    std::function<void(const WinePtr&)> removeWineFromCart;

    void ClearCart();
    // A wine already in the cart gets `count` more bottles.
    void AddItem(const WinePtr& wineObject, int count);
    void RemoveItem(const WinePtr& wineObject);
    std::vector<LinePtr> GetItems() const { return _lines; }
    // Refused, with a log line, past the largest count a line can hold.
    void IncreaseItemCount(const WinePtr& wineObject, int count);
    void DecreaseItemCount(const WinePtr& wineObject);
    // {"EAN":count,...} in the lines' order, no spaces; "" for an empty cart.
    std::string GetJson() const;
    bool IsItemInCart(const WinePtr& wineObject) const {
        return wineObject && IsIdInCart(wineObject->GetId());
    }
    bool IsIdInCart(int id) const { return _cartItemsDict.contains(id); }
    LinePtr GetRelatedCartItem(int id) const;
    std::vector<WinePtr> GetWineObjects() const;

    CartSavedData ToSavedData() const;
    void SaveData() const;
    // Looks every saved line's wine up again; each found once comes back with its count. The answers are
    // dropped once `owner` (the model's manager) is gone.
    void LoadData(const Engine::Object& owner);
    void OnCollectionResponse(const std::vector<WinePtr>* results, int count);

private:
    LinePtr Find(const WinePtr& wineObject) const;

    std::vector<LinePtr> _lines;
    std::unordered_map<int, LinePtr> _cartItemsDict;
};

} // namespace Cart::Models
