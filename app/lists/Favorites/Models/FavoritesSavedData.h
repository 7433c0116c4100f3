#pragma once
#include <string>
#include <vector>

namespace Favorites::Models {

// The stored and transmitted favourites: one wine record JSON per favourite, in the list's order.
struct FavoritesSavedData {
    std::vector<std::string> data;
};

} // namespace Favorites::Models
