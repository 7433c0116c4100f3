#pragma once
#include "app/ar/Datasets/DatasetRefList.h"
#include "app/arcontent/AssetBundles/Models/AssetBundleRefList.h"

#include <optional>
#include <string>

namespace Helpers {

// Saves a version record under a name: the file is the data folder + "/" + name + ".json". Loading gives
// nothing, with a log line, when the file is missing, holds another record or cannot be decoded.
class SaveSystem {
public:
    template <class T> static void SaveFile(const T& modelToSave, const std::string& fileName);
    template <class T> static std::optional<T> LoadFile(const std::string& fileName);
};

template <> void SaveSystem::SaveFile(const AssetBundles::Models::AssetBundleRefList&, const std::string&);
template <> void SaveSystem::SaveFile(const DatasetRefList&, const std::string&);
template <> std::optional<AssetBundles::Models::AssetBundleRefList> SaveSystem::LoadFile(const std::string&);
template <> std::optional<DatasetRefList> SaveSystem::LoadFile(const std::string&);

} // namespace Helpers
