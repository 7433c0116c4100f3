#pragma once
#include "engine/core/Component.h"
#include "sdk/cloud/FileRef.h"
#include "sdk/cloud/Task.h"

#include <optional>
#include <string>

namespace AssetBundles {

// Authoring: stores a bundle file in cloud file storage and raises its version there (Cache-Control "0" on
// the first upload of a name, then one more each time).
class AssetBundleUploader : public Engine::Component {
public:
    std::optional<Sdk::Cloud::FileRef> _assetBundleStorageRef;

    void UploadAssetBundle(std::string path, std::string fileName);
    static Sdk::Cloud::Task<int> GetCurrentVersion(const Sdk::Cloud::FileRef& targetRef);
    static Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>
    UploadAssetBundleTask(const Sdk::Cloud::FileRef& targetRef, const std::string& path, int targetVersion);

protected:
    void OnStart() override;

private:
    Engine::Routine Upload(std::string path, std::string fileName);
};

} // namespace AssetBundles
