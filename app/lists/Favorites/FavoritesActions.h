#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Favorites {

// What the lists and items ask of the favourites manager. The manager fills in the action when it is
// created, clears it when it goes, and raises the event (its onFavoriteListChanged) after each change;
// an empty action does nothing.
struct FavoritesActions {
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    std::function<void(const WinePtr&)> onFavoriteButtonClick;
    Engine::Event<WinePtr> onFavoriteListChanged;

    void OnFavoriteButtonClick(const WinePtr& wine) const {
        if (onFavoriteButtonClick) onFavoriteButtonClick(wine);
    }

    static FavoritesActions& Current();
};

} // namespace Favorites
