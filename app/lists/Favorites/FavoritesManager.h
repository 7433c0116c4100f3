#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "app/lists/Favorites/Models/Favorites.h"
#include "engine/core/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine::Net {
class WebRequest;
}

namespace Favorites {

// Owns the favourites: changes them for the hearts, saves them after every change, reloads them from the
// catalogue at creation and after a lost connection, and backs them up to the server under a code.
class FavoritesManager : public Helpers::Singletons::SceneSingleton<FavoritesManager> {
public:
    using WinePtr = Models::Favorites::WinePtr;
    using CodeCallback = std::function<void(const std::optional<std::string>& code)>;

    static constexpr float ToastSeconds = 2.5f;
    static constexpr float ErrorToastSeconds = 3;
    static constexpr const char* ErrorMessage = "Une erreur est survenue, réessayez";

    // Raised after each change, with the whole list.
    Engine::Event<const Models::Favorites&> onFavoritesChanged;
    // Raised after each change, with the wine concerned, after onFavoritesChanged; the lists follow it.
    Engine::Event<WinePtr>& onFavoriteListChanged = FavoritesActions::Current().onFavoriteListChanged;

    Models::Favorites& GetFavorites() { return _favorites; }
    // Change the list, save it, and offer to undo in a toast.
    void AddWineToFavorites(const WinePtr& wine);
    void RemoveWineFromFavorites(const WinePtr& wine);
    // The heart's action: removes a favourite, adds any other wine.
    void OnFavoriteButtonClick(const WinePtr& wine);
    // Adds the saved favourites as the catalogue finds them again; those already in the list stay once.
    void LoadData();

    void DisplayFavoritesScreen() const;
    void DisplayFavoritesExportScreen() const;
    void DisplayFavoritesImportScreen() const;

    // Sends the list to the server; the callback gets the code it is kept under, or nothing on failure.
    void PostFavoritesToApi(CodeCallback callback);
    // Fetches the list kept under `code` and adds its wines as the catalogue finds them; the callback
    // gets whether the list came, as soon as its wines are asked for.
    void GetFavoritesFromApi(const std::string& code, std::function<void(bool)> callback);
    // The body of a backup: {"data": [record JSON, ...]} in the list's order.
    std::string BackupBody() const;

    void OnFavoritesChanged(const WinePtr& wine);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Save() const { _favorites.SaveData(); }
    void PostFavoritesCallback(Engine::Net::WebRequest& request, const CodeCallback& callback);
    void GetFavoritesCallback(Engine::Net::WebRequest& request, const std::function<void(bool)>& callback);
    static void ReportFailure(const std::string& error);

    Models::Favorites _favorites;
};

} // namespace Favorites
