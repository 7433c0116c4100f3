/*
 * Stores asset-bundle and dataset version lists in the data folder and reads them back. Both
 * models are first reduced to the same name-and-version pairs, so one private save and one private
 * load serve both, and the list kind passed along tells the two records apart. Loading runs the
 * path backwards: file, pairs without null entries, then the typed model.
 */
#include "app/core/Helpers/SaveSystem.h"

#include "app/core/Static/SaveSystem.h"
#include "app/core/Static/SavedListStore.h"

namespace Helpers {

namespace {

using Engine::Nrbf::SavedListKind;
using Engine::Nrbf::VersionRef;

// The extension is appended to the text, so a dot in the name survives: "a.b" gives "a.b.json".
std::filesystem::path PathOf(const std::string& fileName) {
    return Static::SaveSystem::DataFolder() / (fileName + ".json");
}

void Save(const std::string& fileName, SavedListKind kind, std::vector<VersionRef> refs) {
    Engine::Nrbf::SavedList list;
    list.kind = kind;
    list.refs.assign(std::make_move_iterator(refs.begin()), std::make_move_iterator(refs.end()));
    Static::SavedListStore::Save(PathOf(fileName), list);
}

std::optional<std::vector<VersionRef>> Load(const std::string& fileName, SavedListKind kind) {
    const auto path = PathOf(fileName);
    auto list = Static::SavedListStore::Load(path, kind, "File not found in ");
    // A record that cannot be loaded stays distinct from an empty one: nullopt here, an empty
    // vector below.
    if (!list) return std::nullopt;
    return Static::SavedListStore::WithoutNulls(std::move(list->refs), path);
}

} // namespace

template <>
void SaveSystem::SaveFile(const AssetBundles::Models::AssetBundleRefList& modelToSave,
                          const std::string& fileName) {
    std::vector<VersionRef> refs;
    for (const auto& ref : modelToSave.assetBundleRefs) refs.push_back({ref.fileName, ref.version});
    // The kind has to match the one LoadFile passes for this model, or the record is refused on
    // reading.
    Save(fileName, SavedListKind::AssetBundles, std::move(refs));
}

template <> void SaveSystem::SaveFile(const DatasetRefList& modelToSave, const std::string& fileName) {
    std::vector<VersionRef> refs;
    for (const auto& ref : modelToSave.datasetRefs) refs.push_back({ref.datasetName, ref.version});
    Save(fileName, SavedListKind::Datasets, std::move(refs));
}

template <>
std::optional<AssetBundles::Models::AssetBundleRefList> SaveSystem::LoadFile(const std::string& fileName) {
    auto refs = Load(fileName, SavedListKind::AssetBundles);
    if (!refs) return std::nullopt;
    AssetBundles::Models::AssetBundleRefList list;
    for (auto& ref : *refs) list.assetBundleRefs.push_back({std::move(ref.name), ref.version});
    return list;
}

template <> std::optional<DatasetRefList> SaveSystem::LoadFile(const std::string& fileName) {
    auto refs = Load(fileName, SavedListKind::Datasets);
    if (!refs) return std::nullopt;
    DatasetRefList list;
    for (auto& ref : *refs) list.datasetRefs.push_back({std::move(ref.name), ref.version});
    return list;
}

} // namespace Helpers
