#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Cart {

// What the lists and items ask of the cart manager. The manager fills in the actions when it is created,
// clears them when it goes, and raises the event (its onCartListChanged) after any change of the cart; an
// empty action does nothing.
struct CartActions {
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    using Action = std::function<void(const WinePtr&)>;

    Action addWineObjectToCart;
    Action removeWineFromCart;
    Action increaseItemCount;
    Action decreaseItemCount;
    Engine::Event<WinePtr> onCartListChanged;

    void AddWineObjectToCart(const WinePtr& wine) const { Call(addWineObjectToCart, wine); }
    void RemoveWineFromCart(const WinePtr& wine) const { Call(removeWineFromCart, wine); }
    void IncreaseItemCount(const WinePtr& wine) const { Call(increaseItemCount, wine); }
    void DecreaseItemCount(const WinePtr& wine) const { Call(decreaseItemCount, wine); }

    static CartActions& Current();

private:
    static void Call(const Action& action, const WinePtr& wine) {
        if (action) action(wine);
    }
};

} // namespace Cart
