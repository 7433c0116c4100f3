#pragma once
#include "app/arcontent/AssetBundles/Models/AssetBundleRef.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "sdk/cloud/FileRef.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Bundles {
class ContentBundle;
}

namespace AssetBundles {

class AssetBundleDownloader;
class AssetBundleUploader;

// Hands out the content bundles shown over catalogue pages, by file name. A bundle obtained once in the run
// is kept in memory and served again without the network; otherwise its online version is compared with the
// one recorded on the device, and the engine's bundle cache downloads it only when that version has moved.
// The recorded versions are saved when the app quits.
class AssetBundleManager : public Helpers::Singletons::SceneSingleton<AssetBundleManager> {
public:
    using Bundle = std::shared_ptr<Engine::Bundles::ContentBundle>;
    using BundleCallback = std::function<void(Bundle)>;
    using ProgressCallback = std::function<void(float)>;
    static constexpr const char* SaveFileName = "assetbundles21";

    std::optional<Sdk::Cloud::FileRef> AssetBundleStorageRef;

    // The callback gets no bundle on failure; a bundle in memory comes at once, with no progress report.
    void GetAssetBundle(const std::string& fileName, BundleCallback callback,
                        ProgressCallback progressCallback);
    // -1 when the device knows no copy.
    int GetLocalAssetBundleVersion(const std::string& fileName) const;
    void OnAssetBundleDownloaded(Bundle assetBundle, int version, const BundleCallback& callback);
    void LoadData();
    void SaveData() const;
    void UploadAssetBundle(const std::string& filePath, const std::string& fileName);
    void UploadAllAssetBundles();
    static void OnAssetBundleReceived(const Engine::Bundles::ContentBundle& assetBundle);

    // CloudStorageRoot + "/AssetBundles21" in the app's file storage.
    static Sdk::Cloud::FileRef DefaultStorageRef();

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnQuit() override;

private:
    AssetBundleUploader* _assetBundleUploader = nullptr;
    AssetBundleDownloader* _assetBundleDownloader = nullptr;
    std::map<std::string, Models::AssetBundleRef> _localAssetBundleRefs;
    std::map<std::string, Bundle> _downloadedAssetBundles;
};

} // namespace AssetBundles
