/*
 * Owns the favourites model and joins it to the screens, the saved data, analytics and the backup
 * service. Other code reaches it through callback slots in shared objects, filled in OnCreate and
 * emptied in OnDestroy. A user's edit changes the model, whose callback raises the events, and is
 * then saved and offered for undo. Backup requests report through a callback on success and
 * failure alike, so a waiting screen can leave its waiting state; answers are dropped once the
 * manager is gone.
 */
#include "app/lists/Favorites/FavoritesManager.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/ApiHelpers.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/WebRequest.h"
#include "engine/strings/Ascii.h"

namespace Favorites {

namespace {

using ToastSystem::Models::Toast;
using ToastSystem::Models::ToastType;

void Display(const char* key) {
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen(key);
}

void ReportConnectionLoss() {
    if (auto* connection = Managers::InternetConnectionManager::Instance()) connection->OnConnectionLost();
}

// The stored list of a backup answer; nothing when the answer is not one.
std::optional<Models::FavoritesSavedData> ParsedBackup(const std::string& text) {
    // Expects {"data":["a","b"]}. One item that is not a string refuses the whole answer, so
    // ["a",5] gives nothing rather than half a list. An empty array is a valid, empty backup.
    const auto document = Engine::Json::JsonDocument::Parse(text);
    const auto data = document["data"];
    if (!data.IsArray()) return std::nullopt;
    Models::FavoritesSavedData saved;
    for (auto item : data.Items()) {
        if (!item.IsString()) return std::nullopt;
        saved.data.push_back(item.GetString());
    }
    return saved;
}

} // namespace

void FavoritesManager::OnCreate() {
    // The model's callback and the shared slots are set before LoadData, so wines that come in
    // from the load already reach the listeners.
    _favorites.onFavoritesChanged = [this](const WinePtr& wine) { OnFavoritesChanged(wine); };
    API::Models::WineServices::Current().isInFavorites = [this](int id) {
        return _favorites.ContainsWine(id);
    };
    FavoritesActions::Current().onFavoriteButtonClick = [this](const WinePtr& wine) {
        OnFavoriteButtonClick(wine);
    };
    Managers::ReturnToHomeServices::Current().reloadFavorites = [this] { LoadData(); };
    LoadData();
}

void FavoritesManager::OnDestroy() {
    // The slots hold lambdas with a plain pointer to this manager and live in objects shared
    // beyond it. Left filled, a later call would reach a destroyed manager. A slot added in
    // OnCreate needs its line here too.
    API::Models::WineServices::Current().isInFavorites = nullptr;
    FavoritesActions::Current().onFavoriteButtonClick = nullptr;
    Managers::ReturnToHomeServices::Current().reloadFavorites = nullptr;
}

void FavoritesManager::OnFavoritesChanged(const WinePtr& wine) {
    // Listeners to the whole list are told before listeners to the single wine; the model has
    // already changed for both.
    onFavoritesChanged.Invoke(_favorites);
    onFavoriteListChanged.Invoke(wine);
}

void FavoritesManager::AddWineToFavorites(const WinePtr& wine) {
    _favorites.AddWineToFavorites(wine);
    Save();
    // The undo works on the model directly, not through RemoveWineFromFavorites, which would
    // answer with another toast and another undo. It therefore has to save by itself. The lambda
    // shares ownership of the wine, so the wine lives as long as the undo can be used.
    Toast::Create("Bouteille ajoutée à vos favoris", "Annuler",
                  Engine::Guarded(*this,
                                  [this, wine] {
                                      _favorites.RemoveWineFromFavorites(wine);
                                      Save();
                                  }),
                  ToastSeconds, ToastType::Success);
}

void FavoritesManager::RemoveWineFromFavorites(const WinePtr& wine) {
    _favorites.RemoveWineFromFavorites(wine);
    Save();
    // The mirror of adding: the undo puts the wine straight back into the model and saves, without
    // a new toast.
    Toast::Create("Bouteille supprimée de vos favoris", "Annuler",
                  Engine::Guarded(*this,
                                  [this, wine] {
                                      _favorites.AddWineToFavorites(wine);
                                      Save();
                                  }),
                  ToastSeconds, ToastType::Success);
}

void FavoritesManager::OnFavoriteButtonClick(const WinePtr& wine) {
    if (!wine) return;
    auto* analytics = Managers::AnalyticsManager::Instance();
    // The state is read once, before the edit changes it, and picks both the edit and the
    // analytics event. An undo from the toast does not pass through here, so it sends no event.
    if (wine->IsInFavorites()) {
        RemoveWineFromFavorites(wine);
        if (analytics) analytics->OnRemoveFavorite(wine->GetEan());
    } else {
        AddWineToFavorites(wine);
        if (analytics) analytics->OnAddFavorite(wine->GetEan());
    }
}

void FavoritesManager::LoadData() { _favorites.LoadData(*this); }

void FavoritesManager::DisplayFavoritesScreen() const { Display("Favorites"); }
void FavoritesManager::DisplayFavoritesExportScreen() const { Display("FavoritesExport"); }
void FavoritesManager::DisplayFavoritesImportScreen() const { Display("FavoritesImport"); }

std::string FavoritesManager::BackupBody() const {
    // Writes the same shape that ParsedBackup reads: an object whose "data" is an array of
    // strings.
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("data").StringArray(_favorites.ToSavedData().data).EndObject();
    return writer.Take();
}

void FavoritesManager::PostFavoritesToApi(CodeCallback callback) {
    const std::string body = BackupBody();
    Engine::Log::Info("POST JSON : " + body);
    auto* api = Managers::ApiManager::Instance();
    if (!api) {
        ReportFailure("Favorites: no ApiManager to send the backup");
        // The export screen has disabled its button by now and gets it back only through this
        // answer.
        if (callback) callback(std::nullopt);
        return;
    }
    api->Post(
        API::ApiHelpers::PostFavoritesUrl(), Engine::Strings::Ascii::FromUtf8(body),
        Engine::Guarded(*this, [this, callback = std::move(callback)](Engine::Net::WebRequest& request) {
            PostFavoritesCallback(request, callback);
        }));
}

void FavoritesManager::PostFavoritesCallback(Engine::Net::WebRequest& request, const CodeCallback& callback) {
    // Here every HTTP error counts as a lost connection, unlike in GetFavoritesCallback, which
    // excepts 404.
    if (request.IsHttpError() || request.IsNetworkError()) ReportConnectionLoss();
    std::string error = request.GetError();
    std::optional<std::string> code;
    // After this block either the code is set or the error says why not. {"id":"abc"} gives the
    // code abc; a missing, empty or non-string id becomes an error that quotes at most 200 bytes
    // of the answer.
    if (error.empty()) {
        const auto document = Engine::Json::JsonDocument::Parse(request.GetText());
        if (document["id"].IsString() && !document["id"].GetStringView().empty())
            code = document["id"].GetString();
        else
            error = "The backup answer holds no code: " + request.GetText().substr(0, 200);
    }
    if (!code) ReportFailure(error);
    if (callback) callback(code);
}

void FavoritesManager::GetFavoritesFromApi(const std::string& code, std::function<void(bool)> callback) {
    auto* api = Managers::ApiManager::Instance();
    if (!api) {
        ReportFailure("Favorites: no ApiManager to fetch the backup");
        // The callback is told even though nothing was sent, so the caller always learns the
        // outcome of this early exit.
        if (callback) callback(false);
        return;
    }
    api->Get(API::ApiHelpers::GetFavoritesUrl(code),
             Engine::Guarded(*this, [this, callback = std::move(callback)](Engine::Net::WebRequest& request) {
                 GetFavoritesCallback(request, callback);
             }));
}

void FavoritesManager::GetFavoritesCallback(Engine::Net::WebRequest& request,
                                            const std::function<void(bool)>& callback) {
    // An unknown code is the server's "not found": the connection works, so only the toast says so.
    const bool unknownCode = request.IsHttpError() && request.GetStatusCode() == 404;
    // A 500 reports the connection as lost; a 404 does not.
    if ((request.IsHttpError() && !unknownCode) || request.IsNetworkError()) ReportConnectionLoss();
    std::string error = request.GetError();
    std::optional<Models::FavoritesSavedData> saved;
    if (error.empty()) {
        saved = ParsedBackup(request.GetText());
        if (!saved) error = "The backup answer is not a favourites list: " + request.GetText().substr(0, 200);
    }
    // An empty backup does not end up here: it was parsed, so it counts as success and simply adds
    // no wine.
    if (!saved) {
        ReportFailure(error);
        if (callback) callback(false);
        return;
    }
    // Each wine found goes through AddWineToFavorites, so it is saved like one picked by hand, and
    // the current favourites stay. The callback below reports that the backup was read, not that
    // every wine has been found.
    Models::Favorites::LookUp(*saved, *this, [this](const WinePtr& wine) { AddWineToFavorites(wine); });
    if (callback) callback(true);
}

void FavoritesManager::ReportFailure(const std::string& error) {
    // The user sees one fixed message; the detail goes only to the log.
    Toast::Create(ErrorMessage, ErrorToastSeconds, ToastType::Error);
    Engine::Log::Error(error);
}

} // namespace Favorites
