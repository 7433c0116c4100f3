#pragma once

namespace API::Interfaces {

// Told when a wine enters or leaves the cart, the favourites or the history.
class IWineObjectListener {
public:
    virtual ~IWineObjectListener() = default;
    virtual void OnAddedToCart() {}
    virtual void OnRemovedFromCart() {}
    virtual void OnCartAmountChanged() {}
    virtual void OnAddedToFavorites() {}
    virtual void OnRemoveFromFavorites() {}
    virtual void OnAddedToHistory() {}
    virtual void OnRemoveFromHistory() {}
};

} // namespace API::Interfaces
