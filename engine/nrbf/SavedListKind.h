#pragma once

namespace Engine::Nrbf {

// The five records saved as binary object streams.
enum class SavedListKind { Favorites, Cart, History, AssetBundles, Datasets };

} // namespace Engine::Nrbf
