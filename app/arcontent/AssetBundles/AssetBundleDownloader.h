#pragma once
#include "engine/core/Component.h"
#include "sdk/cloud/FileRef.h"
#include "sdk/cloud/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine::Bundles {
class ContentBundle;
}
namespace Engine::Net {
class WebRequest;
}

namespace AssetBundles {

// Fetches one content bundle from cloud file storage: reads its online version, and asks the engine's bundle
// cache for it at the newer of that version and the one known on the device, so that an unchanged bundle is
// read from the cache without the network.
class AssetBundleDownloader : public Engine::Component {
public:
    using Bundle = std::shared_ptr<Engine::Bundles::ContentBundle>;
    using Completion = std::function<void(Bundle, int)>;
    using Progress = std::function<void(float)>;

    std::optional<Sdk::Cloud::FileRef> _assetBundleStorageRef;

    void DownloadAssetBundle(std::string fileName, int currentVersion, Completion callback,
                             Progress progressCallback);
    // The stored Cache-Control value plus one; 0 when the metadata cannot be read or holds no number.
    static Sdk::Cloud::Task<int> GetCurrentOnlineVersion(const Sdk::Cloud::FileRef& targetRef);
    // Empty when the address cannot be had.
    static Sdk::Cloud::Task<std::string> GetDownloadUrlTask(const Sdk::Cloud::FileRef& targetRef);
    Engine::Routine DownloadProgress(std::shared_ptr<Engine::Net::WebRequest> request,
                                     Progress progressCallback);
    template <class T> static Engine::Routine WaitTask(Sdk::Cloud::Task<T> task) {
        while (!task.IsCompleted()) co_await Engine::NextFrame{};
    }

protected:
    void OnStart() override;

private:
    Engine::Routine Download(std::string fileName, int currentVersion, Completion callback,
                             Progress progressCallback);
};

} // namespace AssetBundles
