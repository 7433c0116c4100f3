#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/lists/Favorites/Models/FavoritesSavedData.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Favorites::Models {

// The favourite wines, one per wine id, in the order they were added. Each keeps the record JSON it had
// when added, so that saving does not write every record out again.
class Favorites {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    using WineList = std::vector<WinePtr>;
    // Favourites looked up per catalogue request: about 20 characters each, which keeps the address under
    // the 8 KB that servers take in a request line.
    static constexpr std::size_t EansPerRequest = 300;

    // Told after each add or remove that changed the list, with the wine concerned.
    std::function<void(const WinePtr&)> onFavoritesChanged;

    int GetFavoritesCount() const { return static_cast<int>(_favoritesDictionary.size()); }
    void AddWineToFavorites(const WinePtr& wineObject);
    void RemoveWineFromFavorites(const WinePtr& wineObject);
    WineList FavoriteWines() const;
    bool ContainsWine(int wineId) const { return _ids.contains(wineId); }

    // One record JSON per favourite, in the list's order.
    FavoritesSavedData ToSavedData() const;
    // Looks every saved favourite up again in the catalogue; each found once comes back into the list. The
    // answers are dropped once `owner` (the model's manager) is gone.
    void LoadData(const Engine::Object& owner);
    void SaveData() const;

    using FoundWine = std::function<void(const WinePtr&)>;
    // Looks the wines of these record JSONs up again by EAN, a few hundred to a request, and gives each one
    // the catalogue knows exactly once to `onFound`, in the records' order; the others are logged.
    static void LookUp(const FavoritesSavedData& saved, const Engine::Object& owner, FoundWine onFound);
    // The EANs asked for in their order, and the catalogue's answer to them (null: no answer).
    static void OnCollectionResponse(const std::vector<std::string>& eans, const WineList* results,
                                     const FoundWine& onFound);
    // The EAN of each record JSON that has one, in order.
    static std::vector<std::string> SavedEans(const FavoritesSavedData& saved);

private:
    struct Entry {
        WinePtr wine;
        std::string json;
    };
    std::vector<Entry> _favoritesDictionary;
    std::unordered_set<int> _ids;
};

} // namespace Favorites::Models
