/*
 * Stores a bundle file in cloud storage under the "Android" child of the storage reference, with
 * its version number in the object's metadata. UploadAssetBundle only starts a routine: Upload
 * first waits for the target's version number, then starts the transfer with it, so the two
 * network steps run strictly in order. The storage reference comes from the manager at start, and
 * Upload falls back to the default one when there is none.
 */
#include "app/arcontent/AssetBundles/AssetBundleUploader.h"

#include "app/arcontent/AssetBundles/AssetBundleDownloader.h"
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "engine/core/Log.h"

#include <cmath>
#include <fmt/format.h>

namespace AssetBundles {

void AssetBundleUploader::OnStart() {
    if (auto* manager = AssetBundleManager::Instance())
        _assetBundleStorageRef = manager->AssetBundleStorageRef;
}

void AssetBundleUploader::UploadAssetBundle(std::string path, std::string fileName) {
    StartRoutine(Upload(std::move(path), std::move(fileName)));
}

Sdk::Cloud::Task<int> AssetBundleUploader::GetCurrentVersion(const Sdk::Cloud::FileRef& targetRef) {
    // The next version to store is the online one: the stored value plus one.
    return AssetBundleDownloader::GetCurrentOnlineVersion(targetRef);
}

Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>
AssetBundleUploader::UploadAssetBundleTask(const Sdk::Cloud::FileRef& targetRef, const std::string& path,
                                           int targetVersion) {
    Sdk::Cloud::MetadataChange change;
    // The version is kept as decimal text in Cache-Control, so version 3 is stored as "3".
    change.cacheControl = std::to_string(targetVersion);
    auto upload = targetRef.UploadFile(path, change, [](const Sdk::Cloud::TransferProgress& progress) {
        // An unknown or empty total would make the percentage below divide by zero.
        if (progress.totalBytes == 0) return;
        // Scaling by 1000 before rounding keeps one decimal: 512 of 1536 bytes gives 333.3,
        // rounded to 333, logged as 33.3.
        const double percent = std::round(static_cast<double>(progress.bytesTransferred) * 1000.0 /
                                          static_cast<double>(progress.totalBytes)) /
                               10.0;
        Engine::Log::Info(fmt::format("Upload is {}% done", percent));
    });
    upload.ContinueWith([](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& done) {
        if (!done.IsCompletedSuccessfully()) {
            Engine::Log::Error(done.Error());
            return;
        }
        Engine::Log::Info("Finished uploading...");
        Engine::Log::Info("<color=green>Uploaded version = " + done.Result().cacheControl + " for " +
                          done.Result().name + "</color>");
    });
    return upload;
}

// Path and name are taken by value because the routine outlives the call that started it.
Engine::Routine AssetBundleUploader::Upload(std::string path, std::string fileName) {
    if (!_assetBundleStorageRef) {
        Engine::Log::Error("NO STORAGE REF");
        // The default is kept in the field, so later uploads use it without passing here again.
        _assetBundleStorageRef = AssetBundleManager::DefaultStorageRef();
    }
    const Sdk::Cloud::FileRef target = _assetBundleStorageRef->Child("Android").Child(fileName);
    auto version = GetCurrentVersion(target);
    co_await AssetBundleDownloader::WaitTask(version);
    auto upload = UploadAssetBundleTask(target, path, version.Result());
    co_await AssetBundleDownloader::WaitTask(upload);
}

} // namespace AssetBundles
