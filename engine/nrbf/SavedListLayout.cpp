/*
 * A constant table ties each kind of saved list to its class and member names; it is searched by
 * kind when the caller knows what it wants and by class name when a stream has to tell.
 */
#include "engine/nrbf/SavedListLayout.h"

#include <array>

namespace Engine::Nrbf {

namespace {

// Rows must stay in the enum's order, because Of uses the kind's number as the index: Cart is 1
// and takes the second row.
constexpr std::array<SavedListLayout, 5> Layouts{{
    {SavedListKind::Favorites, "Favorites.Models.FavoritesSavedData", "data", "", "", ""},
    {SavedListKind::Cart, "Cart.Models.CartSavedData", "jsonObjects", "", "", ""},
    {SavedListKind::History, "History.HistorySavedData", "data", "", "", ""},
    {SavedListKind::AssetBundles, "AssetBundles.Models.AssetBundleRefList", "assetBundleRefs",
     "AssetBundles.Models.AssetBundleRef", "fileName", "version"},
    {SavedListKind::Datasets, "DatasetRefList", "datasetRefs", "DatasetRef", "datasetName", "version"},
}};

} // namespace

// Indexed by kind.
const SavedListLayout& SavedListLayout::Of(SavedListKind kind) {
    return Layouts[static_cast<std::size_t>(kind)];
}

const SavedListLayout* SavedListLayout::FindClass(std::string_view className) {
    for (auto& layout : Layouts) {
        if (layout.className == className) return &layout;
    }
    return nullptr;
}

} // namespace Engine::Nrbf
