/*
 * Ties each of three record types to one file name and one list kind, and turns it into the list
 * shape that SavedListStore reads and writes. The public methods unwrap or wrap the record's
 * vector; the two local helpers build the path under DataFolder and convert between plain strings
 * and the nullable elements of a SavedList. A save and its load have to name the same file and
 * kind, or the list is not found or not accepted.
 */
#include "app/core/Static/SaveSystem.h"

#include "app/core/Static/SavedListStore.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"

namespace Static {

namespace {

using Engine::Nrbf::SavedListKind;

// Nullopt means the store gave no list; a file with an empty list, or with nulls alone, gives an
// empty vector instead. Elements "a", null, "b" come back as "a", "b".
std::optional<std::vector<std::string>> Load(const char* fileName, SavedListKind kind,
                                             const char* missingMessage) {
    const auto path = SaveSystem::DataFolder() / fileName;
    auto list = SavedListStore::Load(path, kind, missingMessage);
    if (!list) return std::nullopt;
    return SavedListStore::WithoutNulls(std::move(list->strings), path);
}

void Save(const char* fileName, SavedListKind kind, std::vector<std::string> strings) {
    Engine::Nrbf::SavedList list;
    list.kind = kind;
    list.strings.reserve(strings.size());
    // Each string is moved into an element that is set, so a list saved from here holds no nulls.
    for (std::string& text : strings) list.strings.emplace_back(std::move(text));
    SavedListStore::Save(SaveSystem::DataFolder() / fileName, std::move(list));
}

} // namespace

std::filesystem::path SaveSystem::DataFolder() {
    return Engine::Runtime::Current().Service<Engine::Application>().PersistentDataPath();
}

void SaveSystem::SaveFavorites(Favorites::Models::FavoritesSavedData favorites) {
    Save("favorites.json", SavedListKind::Favorites, std::move(favorites.data));
}

std::optional<Favorites::Models::FavoritesSavedData> SaveSystem::LoadFavorites() {
    auto strings = Load("favorites.json", SavedListKind::Favorites, "Favorites file not found in ");
    if (!strings) return std::nullopt;
    return Favorites::Models::FavoritesSavedData{std::move(*strings)};
}

void SaveSystem::SaveHistory(History::HistorySavedData history) {
    Save("history.json", SavedListKind::History, std::move(history.data));
}

std::optional<History::HistorySavedData> SaveSystem::LoadHistory() {
    auto strings = Load("history.json", SavedListKind::History, "History file not found in ");
    if (!strings) return std::nullopt;
    return History::HistorySavedData{std::move(*strings)};
}

void SaveSystem::SaveCart(Cart::Models::CartSavedData cart) {
    Save("cartZev21.json", SavedListKind::Cart, std::move(cart.jsonObjects));
}

std::optional<Cart::Models::CartSavedData> SaveSystem::LoadCart() {
    auto strings = Load("cartZev21.json", SavedListKind::Cart, "Cart file not found in ");
    if (!strings) return std::nullopt;
    return Cart::Models::CartSavedData{std::move(*strings)};
}

} // namespace Static
