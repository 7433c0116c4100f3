#pragma once
#include "app/arcontent/TargetContent/TargetContentHandler.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Template;
}
namespace Engine::Bundles {
class ContentBundle;
}
namespace Engine::Media {
class VideoPlayer;
}

namespace ArContent {

// The 3-D content of a page target: on its first find the page's content bundle ("ZEV21_" + the target's
// name without "_p01") is obtained and its templates placed on the page; its videos play while the page is
// tracked and pause when it is lost. A failure leaves the page empty, so that the next find tries again.
class AssetBundleLoaderHandler : public TargetContentHandler {
public:
    // What content made for a page is scaled by, its templates being authored at ten times the page.
    static constexpr float ContentScale = 0.1f;

    std::string assetBundleName;
    std::shared_ptr<Engine::Bundles::ContentBundle> assetBundle;
    bool dowloading = false;
    Engine::WeakRef<Engine::SceneObject> currentContent;
    std::vector<std::string> scenePath;

    void ResetTransform();
    void DownloadAssetBundle();
    void OnReceive(std::shared_ptr<Engine::Bundles::ContentBundle> bundle);
    void OnProgress(float progress);
    void LoadAssetBundle(std::shared_ptr<Engine::Bundles::ContentBundle> bundle);
    void SetUpVideoPlayer();
    void StopVideoPlayer();

    // "ZEV21_" + the name, every "_p01" and "_P01" removed.
    static std::string BundleNameOf(const std::string& targetName);

protected:
    void OnCreate() override;

private:
    Engine::Routine Load(std::shared_ptr<Engine::Bundles::ContentBundle> bundle);
    Engine::SceneObject* Place(const Engine::Template& content);
    Engine::Routine PrepareAndPlay(Engine::WeakRef<Engine::Media::VideoPlayer> video);
};

} // namespace ArContent
