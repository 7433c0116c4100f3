/*
 * Hands out content bundles by file name, from those already downloaded in this run or else
 * through the downloader. Two tables carry the state: the loaded bundles, and the last version
 * known for each name, which is read from a save file on creation and written back on quit.
 * OnCreate has to run before bundles are requested or uploaded, because it finds or adds the two
 * components that do the work. A finished download updates both tables before the caller hears of
 * it.
 */
#include "app/arcontent/AssetBundles/AssetBundleManager.h"

#include "app/arcontent/AssetBundles/AssetBundleDownloader.h"
#include "app/arcontent/AssetBundles/AssetBundleUploader.h"
#include "app/core/Helpers/SaveSystem.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/AppFolders.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/cloud/FileStorage.h"

namespace AssetBundles {

// Needs no manager instance, so the downloader can fall back on it when there is none.
Sdk::Cloud::FileRef AssetBundleManager::DefaultStorageRef() {
    const auto& settings = Static::AppData::Settings();
    return Sdk::Cloud::FileStorage(settings.FileStorageUrl)
        .Reference(settings.CloudStorageRoot + "/AssetBundles21");
}

void AssetBundleManager::OnCreate() {
    AssetBundleStorageRef = DefaultStorageRef();
    _assetBundleUploader = GetComponent<AssetBundleUploader>();
    // Adding the missing component here is what lets the later calls use both pointers without a
    // check.
    if (!_assetBundleUploader) _assetBundleUploader = &GetSceneObject().AddComponent<AssetBundleUploader>();
    _assetBundleDownloader = GetComponent<AssetBundleDownloader>();
    if (!_assetBundleDownloader)
        _assetBundleDownloader = &GetSceneObject().AddComponent<AssetBundleDownloader>();
    LoadData();
}

void AssetBundleManager::GetAssetBundle(const std::string& fileName, BundleCallback callback,
                                        ProgressCallback progressCallback) {
    Engine::Log::Info(fileName);
    // For a bundle already held, the callback runs before this method returns and the progress
    // callback is not called.
    if (auto it = _downloadedAssetBundles.find(fileName); it != _downloadedAssetBundles.end()) {
        if (callback) callback(it->second);
        return;
    }
    // The caller's callback is wrapped so that the bundle and its version are recorded first.
    _assetBundleDownloader->DownloadAssetBundle(
        fileName, GetLocalAssetBundleVersion(fileName),
        [this, callback = std::move(callback)](Bundle bundle, int version) {
            OnAssetBundleDownloaded(std::move(bundle), version, callback);
        },
        std::move(progressCallback));
}

int AssetBundleManager::GetLocalAssetBundleVersion(const std::string& fileName) const {
    auto it = _localAssetBundleRefs.find(fileName);
    // The -1 lies below the 0 that the downloader uses for an unreadable online version, so an
    // unknown bundle is requested at version 0 in that case.
    return it == _localAssetBundleRefs.end() ? -1 : it->second.version;
}

void AssetBundleManager::OnAssetBundleDownloaded(Bundle assetBundle, int version,
                                                 const BundleCallback& callback) {
    // A failed download changes neither table: the last known version stays, and the next request
    // for the name tries again. The caller still gets its callback, with null.
    if (assetBundle) {
        // Keyed by the name the bundle gives itself; the bundle tool names each bundle as its storage file.
        const std::string name = assetBundle->GetName();
        _downloadedAssetBundles.insert_or_assign(name, assetBundle);
        _localAssetBundleRefs.insert_or_assign(name, Models::AssetBundleRef{name, version});
        Engine::Log::Info(name + " downloaded");
    }
    if (callback) callback(std::move(assetBundle));
}

void AssetBundleManager::LoadData() {
    auto list = Helpers::SaveSystem::LoadFile<Models::AssetBundleRefList>(SaveFileName);
    // With no list loaded the table stays empty, and each name counts as version -1.
    if (!list) return;
    for (auto& ref : list->assetBundleRefs) {
        Engine::Log::Info("{\"fileName\":\"" + ref.fileName +
                          "\",\"version\":" + std::to_string(ref.version) + "}");
        // If the list holds a name twice, the later entry replaces the earlier one.
        _localAssetBundleRefs.insert_or_assign(ref.fileName, ref);
    }
}

void AssetBundleManager::SaveData() const {
    Models::AssetBundleRefList list;
    // Entries loaded at creation but not requested in this run are written back too, so their
    // versions are kept.
    for (const auto& [name, ref] : _localAssetBundleRefs) list.assetBundleRefs.push_back(ref);
    Helpers::SaveSystem::SaveFile(list, SaveFileName);
}

void AssetBundleManager::UploadAssetBundle(const std::string& filePath, const std::string& fileName) {
    _assetBundleUploader->UploadAssetBundle(filePath, fileName);
}

void AssetBundleManager::UploadAllAssetBundles() {
    // The path ends in a slash, so a name can be appended directly; the same name serves as local
    // file and as storage name.
    const std::string folder = (Static::AppFolders::Build() / "Admin/AssetBundles/").string();
    for (const char* name : {"0000772148344", "0039897788494", "0039897857190"})
        UploadAssetBundle(folder + name, name);
}

void AssetBundleManager::OnAssetBundleReceived(const Engine::Bundles::ContentBundle& assetBundle) {
    Engine::Log::Info(assetBundle.GetName() + " received");
}

void AssetBundleManager::OnDisable() {
    for (auto& [name, bundle] : _downloadedAssetBundles) bundle->Unload();
    Engine::Log::Info("All asset bundle Unloaded");
}

// Versions learned from downloads live only in memory until this save.
void AssetBundleManager::OnQuit() { SaveData(); }

} // namespace AssetBundles
