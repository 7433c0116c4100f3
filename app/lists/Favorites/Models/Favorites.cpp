/*
 * Holds the favourites as a vector, for their order, and a set of ids, for quick membership tests,
 * and turns them into stored record texts and back. Saving copies out the JSON captured when a
 * wine was added. Loading reads the EANs from the stored texts, asks the catalogue for them in
 * chunks, and passes a wine found exactly once through AddWineToFavorites like a new one, so
 * listeners hear of it too. The answers come to a callback, so callers must not count on a full
 * list when LoadData returns.
 */
#include "app/lists/Favorites/Models/Favorites.h"

#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Static/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

#include <algorithm>
#include <unordered_map>

namespace Favorites::Models {

namespace {

// The record's own listeners are told through the record; other kinds of wine object have none.
API::Models::Wine* Record(const Favorites::WinePtr& wine) {
    return dynamic_cast<API::Models::Wine*>(wine.get());
}

} // namespace

void Favorites::AddWineToFavorites(const WinePtr& wineObject) {
    if (!wineObject) return;
    // The insert is both the duplicate test and the registration; the set and the vector must
    // change together, or ContainsWine and the count would disagree.
    if (!_ids.insert(wineObject->GetId()).second) {
        Engine::Log::Info("<color=red>this wine is already in your favorites</color>");
        return;
    }
    _favoritesDictionary.push_back({wineObject, wineObject->GetJsonObject()});
    if (auto* record = Record(wineObject)) record->OnAddedToFavorites();
    if (onFavoritesChanged) onFavoritesChanged(wineObject);
}

void Favorites::RemoveWineFromFavorites(const WinePtr& wineObject) {
    if (!wineObject) return;
    const int id = wineObject->GetId();
    if (!_ids.erase(id)) {
        Engine::Log::Info("<color=red>this wine was not in your favorites</color>");
        return;
    }
    // Entries are matched by id, not by pointer, so another object for the same wine removes the
    // entry as well. The record told below is the one passed in, which need not be the one stored.
    std::erase_if(_favoritesDictionary, [id](const Entry& entry) { return entry.wine->GetId() == id; });
    if (auto* record = Record(wineObject)) record->OnRemoveFromFavorites();
    if (onFavoritesChanged) onFavoritesChanged(wineObject);
}

Favorites::WineList Favorites::FavoriteWines() const {
    WineList wines;
    wines.reserve(_favoritesDictionary.size());
    for (const Entry& entry : _favoritesDictionary) wines.push_back(entry.wine);
    return wines;
}

FavoritesSavedData Favorites::ToSavedData() const {
    FavoritesSavedData saved;
    saved.data.reserve(_favoritesDictionary.size());
    for (const Entry& entry : _favoritesDictionary) saved.data.push_back(entry.json);
    return saved;
}

void Favorites::SaveData() const {
    Engine::Log::Info("Save Favorites");
    Static::SaveSystem::SaveFavorites(ToSavedData());
}

std::vector<std::string> Favorites::SavedEans(const FavoritesSavedData& saved) {
    std::vector<std::string> eans;
    eans.reserve(saved.data.size());
    Engine::Json::JsonDocument document;
    for (const std::string& json : saved.data) {
        // One document is reused for all the records, so the EAN is copied into its own string
        // before the next turn parses over it.
        document.ReparseInPlace(json);
        std::string ean = document["ean"].GetString();
        if (ean.empty())
            Engine::Log::Warning("A saved favourite has no EAN; it is left out");
        else
            eans.push_back(std::move(ean));
    }
    return eans;
}

void Favorites::LoadData(const Engine::Object& owner) {
    if (const auto saved = Static::SaveSystem::LoadFavorites())
        LookUp(*saved, owner, [this](const WinePtr& wine) { AddWineToFavorites(wine); });
}

void Favorites::LookUp(const FavoritesSavedData& saved, const Engine::Object& owner, FoundWine onFound) {
    const std::vector<std::string> eans = SavedEans(saved);
    if (eans.empty()) return;
    auto* wines = Managers::WineManager::Instance();
    if (!wines) {
        Engine::Log::Error("<color=red>Favorites: no WineManager to look the favourites up</color>");
        return;
    }
    // With 700 EANs the requests carry 300, 300 and 100; the min keeps the last chunk from running
    // past the end.
    for (std::size_t first = 0; first < eans.size(); first += EansPerRequest) {
        const auto from = eans.begin() + static_cast<std::ptrdiff_t>(first);
        std::vector<std::string> chunk(
            from, from + static_cast<std::ptrdiff_t>(std::min(EansPerRequest, eans.size() - first)));
        // The callback keeps its own copy of the chunk, because the local vectors are gone once
        // this function returns. No request waits for the answer to the one before.
        wines->GetWineCollectionByEans(
            Engine::Guarded(owner,
                            [chunk, onFound](std::shared_ptr<const WineList> results) {
                                OnCollectionResponse(chunk, results.get(), onFound);
                            }),
            chunk);
    }
}

void Favorites::OnCollectionResponse(const std::vector<std::string>& eans, const WineList* results,
                                     const FoundWine& onFound) {
    if (!results) {
        Engine::Log::Warning("The favourites could not be looked up; the saved list is kept as it was");
        return;
    }
    std::unordered_map<std::string, std::vector<WinePtr>> byEan;
    for (const WinePtr& wine : *results) byEan[wine->GetEan()].push_back(wine);
    for (const std::string& ean : eans) {
        const auto found = byEan.find(ean);
        // Several wines under one EAN leave no way to tell which was meant, so they are passed
        // over just like an unknown EAN.
        if (found == byEan.end() || found->second.size() != 1) {
            Engine::Log::Warning("The favourite " + ean +
                                 " is not found once in the catalogue; it is left out");
            continue;
        }
        onFound(found->second.front());
    }
}

} // namespace Favorites::Models
