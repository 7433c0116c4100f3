#pragma once
#include "app/lists/Cart/Models/CartSavedData.h"
#include "app/lists/Favorites/Models/FavoritesSavedData.h"
#include "app/lists/History/HistorySavedData.h"

#include <filesystem>
#include <optional>

namespace Static {

// The three user lists, each in its file of the private data folder. A load gives nothing, with a log
// line, when the file is missing, holds another record or cannot be decoded; a save that cannot be written
// logs an error and leaves the previous file whole. A save takes its record by value: one given as a
// temporary is moved into the file's encoder, not copied.
class SaveSystem {
public:
    static void SaveFavorites(Favorites::Models::FavoritesSavedData favorites);
    static std::optional<Favorites::Models::FavoritesSavedData> LoadFavorites();
    static void SaveHistory(History::HistorySavedData history);
    static std::optional<History::HistorySavedData> LoadHistory();
    static void SaveCart(Cart::Models::CartSavedData cart);
    static std::optional<Cart::Models::CartSavedData> LoadCart();

    // The private data folder of the current run.
    static std::filesystem::path DataFolder();
};

} // namespace Static
