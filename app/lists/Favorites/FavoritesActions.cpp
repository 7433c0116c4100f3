/*
 * Holds the one shared set of actions, built on first use.
 */
#include "app/lists/Favorites/FavoritesActions.h"

namespace Favorites {

FavoritesActions& FavoritesActions::Current() {
    static FavoritesActions actions;
    return actions;
}

} // namespace Favorites
