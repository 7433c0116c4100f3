/*
 * Fetches a catalogue page's content bundle and places its templates under this object. The
 * callbacks registered in OnCreate drive it: DownloadAssetBundle asks the manager by a name
 * derived from the object's name, OnProgress forwards the percentage to the scan host, and
 * OnReceive leads to the Load routine, which instantiates the content, starts its videos and
 * resets the transforms. The `dowloading` flag blocks a second request while one is pending, and
 * children already present block a new download. Failures end the host's loading state and show it
 * an error.
 */
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"

#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/arcontent/Video/VideoPlayerHandler.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/media/VideoPlayer.h"

#include <cmath>
#include <cstdlib>

namespace ArContent {

namespace {

// `what` must not be empty: an empty text is found at any position and erasing nothing would never
// end the loop. After a cut the search goes on at the same position, where the remaining text has
// moved up.
void RemoveAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// Shared end of the failed loads: the loading state is cleared before the error is shown, so the
// host does not go on waiting.
void LoadFailed(const char* error) {
    if (auto* host = ScanContentHost::Instance()) {
        host->loading = false;
        host->OnError(error);
    }
}

// A video screen's tap toggles its video; its play symbol is the screen's child named "PlayButton", hidden
// until a tap pauses the video.
void AttachVideoHandlers(Engine::SceneObject& content) {
    for (auto* player : content.GetComponentsInChildren<Engine::Media::VideoPlayer>(true)) {
        // A player that already has a handler keeps it, which avoids two handlers toggling the
        // same video on one tap.
        if (player->GetComponent<VideoPlayerHandler>()) continue;
        auto& handler = player->GetSceneObject().AddComponent<VideoPlayerHandler>();
        handler.videoPlayer = player;
        // Only direct children are searched; if several carry the name, the last one is used.
        for (std::size_t i = 0; i < player->GetSceneObject().GetChildCount(); ++i)
            if (auto& child = player->GetSceneObject().GetChild(i); child.GetName() == "PlayButton")
                handler.playButton = &child;
        handler.OnVideoPaused(false);
    }
}

} // namespace

// Page parts share one bundle name: "page07_p01" becomes "ZEV21_page07_p01" and then
// "ZEV21_page07". Both spellings of the suffix are removed, wherever they stand in the name.
std::string AssetBundleLoaderHandler::BundleNameOf(const std::string& targetName) {
    std::string name = "ZEV21_" + targetName;
    RemoveAll(name, "_p01");
    RemoveAll(name, "_P01");
    return name;
}

void AssetBundleLoaderHandler::OnCreate() {
    // On a first download SetUpVideoPlayer finds no bundle content yet, because Load waits at
    // least one frame; Load therefore calls it again. Once the content is there,
    // DownloadAssetBundle returns early and SetUpVideoPlayer restarts the videos.
    Register({[this] { DownloadAssetBundle(); }, [this] { DisableTracking(); }, [this] { SendAnalytics(); },
              [this] { SetUpVideoPlayer(); }, [this] { ResetTransform(); }},
             {[this] { EnableTracking(); }, [this] { StopVideoPlayer(); }, [this] { ResetTransform(); }});
}

void AssetBundleLoaderHandler::ResetTransform() {
    Engine::Log::Info("Reset Transform Value");
    ResetToOrigin(GetSceneObject());
    if (auto* content = currentContent.Get()) {
        ResetToOrigin(*content);
        // The scale is set after the reset, as in Place, so that ContentScale is the final value.
        content->GetTransform().SetLocalScale({ContentScale, ContentScale, ContentScale});
    }
}

void AssetBundleLoaderHandler::DownloadAssetBundle() {
    // Children mean that the content is in place. A failed load leaves none, so a later call can
    // ask again.
    if (GetSceneObject().GetChildCount() > 0) return;
    assetBundleName = BundleNameOf(GetSceneObject().GetName());
    // The prefix makes the name never empty; the check stands for a prefix that might one day be.
    if (assetBundleName.empty()) {
        Engine::Log::Error("Bundle Cannot be found, name is empty");
        return;
    }
    if (dowloading) return;
    auto* manager = AssetBundles::AssetBundleManager::Instance();
    if (!manager) {
        Engine::Log::Error("No AssetBundleManager to obtain " + assetBundleName);
        return;
    }
    // The flag must be raised before the request: a bundle held in memory is delivered at once,
    // and OnReceive would clear the flag before it was set, leaving it raised for good.
    dowloading = true;
    if (auto* host = ScanContentHost::Instance()) host->loading = true;
    // The answer may come after this object is gone; the weak reference then turns both callbacks
    // into no-ops.
    const Engine::WeakRef<AssetBundleLoaderHandler> self(this);
    manager->GetAssetBundle(
        assetBundleName,
        [self](std::shared_ptr<Engine::Bundles::ContentBundle> bundle) {
            if (self) self->OnReceive(std::move(bundle));
        },
        [self](float progress) {
            if (self) self->OnProgress(progress);
        });
}

void AssetBundleLoaderHandler::OnProgress(float progress) {
    // The fraction is cut, not rounded, and its sign dropped: 0.456 becomes 45.
    const int percent = std::abs(static_cast<int>(std::trunc(progress * 100.0f)));
    Engine::Log::Info(std::to_string(percent));
    if (auto* host = ScanContentHost::Instance()) host->UpdateProgress(percent);
}

void AssetBundleLoaderHandler::OnReceive(std::shared_ptr<Engine::Bundles::ContentBundle> bundle) {
    dowloading = false;
    LoadAssetBundle(std::move(bundle));
}

void AssetBundleLoaderHandler::LoadAssetBundle(std::shared_ptr<Engine::Bundles::ContentBundle> bundle) {
    if (!bundle) {
        Engine::Log::Error("Faild To Load Asset bundle !");
        LoadFailed("impossible de charger le contenu  de la page");
        return;
    }
    StartRoutine(Load(std::move(bundle)));
}

// The routine holds the bundle by value, which keeps it, and the template list referred to below,
// alive across the frame wait.
Engine::Routine AssetBundleLoaderHandler::Load(std::shared_ptr<Engine::Bundles::ContentBundle> bundle) {
    // The bundle's templates were read with it; the frame between keeps the camera view running.
    co_await Engine::NextFrame{};
    const auto& templates = bundle->GetAllTemplates();
    Engine::Log::Info("LoadAllAssetsAsync progress: 100%");
    if (auto* host = ScanContentHost::Instance()) host->UpdateProgress(100);
    Engine::Log::Info(std::to_string(templates.size()) + " assets loaded");
    if (templates.size() == 1) {
        if (auto* content = Place(*bundle->GetMainTemplate())) {
            if (auto* host = ScanContentHost::Instance()) host->loading = false;
            SetUpVideoPlayer();
            // Only a single template is remembered here; for several, ResetTransform moves just
            // this object, and each instance keeps the transform Place gave it.
            currentContent = content;
        } else {
            Engine::Log::Error(bundle->GetName() + ": its asset is not a template");
            LoadFailed("impossible de charger le contenu de la page");
        }
    } else if (templates.size() > 1) {
        Engine::Log::Info(std::to_string(templates.size()) + " templates");
        bool placed = false;
        for (const auto& content : templates) {
            // An unset or uninstantiable entry is passed over; one placed template is enough for
            // the load to count as successful.
            if (!content.IsSet() || !Place(content)) continue;
            placed = true;
            SetUpVideoPlayer();
        }
        if (auto* host = ScanContentHost::Instance()) host->loading = false;
        if (!placed) {
            Engine::Log::Error(bundle->GetName() + ": its assets are not templates");
            LoadFailed("impossible de charger le contenu de la page");
        }
    } else {
        Engine::Log::Error("Impossible to load asset bundle");
        LoadFailed("impossible de charger le contenu  de la page");
    }
    // The field takes over the bundle only now, after the last use of the local pointer.
    assetBundle = std::move(bundle);
    // The page may have been lost while its content came.
    if (auto* events = GetComponent<TargetEvents>()) events->ShowContent(events->IsTracked());
    Engine::Log::Info("Reset Transform Value");
    ResetTransform();
}

// Creates one instance as a child of this object and returns null when that fails. The video
// handlers are attached here because SetUpVideoPlayer, called afterwards, ignores players without
// one.
Engine::SceneObject* AssetBundleLoaderHandler::Place(const Engine::Template& content) {
    Engine::SceneObject* instance = Engine::Instantiate(content, &GetSceneObject());
    if (!instance) return nullptr;
    ResetToOrigin(*instance);
    instance->GetTransform().SetLocalScale({ContentScale, ContentScale, ContentScale});
    ReApplyShader(*instance);
    AttachVideoHandlers(*instance);
    return instance;
}

void AssetBundleLoaderHandler::SetUpVideoPlayer() {
    for (auto* player : GetSceneObject().GetComponentsInChildren<Engine::Media::VideoPlayer>(true)) {
        auto* handler = player->GetComponent<VideoPlayerHandler>();
        if (!handler || !handler->videoPlayer) continue;
        Engine::Media::VideoPlayer* video = handler->videoPlayer;
        if (video->IsPrepared()) {
            video->Play();
            continue;
        }
        // Each unprepared video gets its own routine, so a slow one does not hold back the others.
        StartRoutine(PrepareAndPlay(video));
    }
}

// Waits until the video is prepared, reports an error or no longer exists, and plays it only in
// the first case. Without the error test, a video that cannot be prepared would keep the routine
// waiting for as long as it exists.
Engine::Routine AssetBundleLoaderHandler::PrepareAndPlay(Engine::WeakRef<Engine::Media::VideoPlayer> video) {
    video->Prepare();
    // By reference: the frame holds `video`, and a temporary of the co_await that owns a copy would be
    // destroyed twice by this compiler.
    co_await Engine::Until{[&video] { return !video || video->IsPrepared() || !video->GetError().empty(); }};
    if (video && video->IsPrepared()) video->Play();
}

// Pauses the players found under this object, with or without a handler; SetUpVideoPlayer can
// start the prepared ones again directly.
void AssetBundleLoaderHandler::StopVideoPlayer() {
    for (auto* player : GetSceneObject().GetComponentsInChildren<Engine::Media::VideoPlayer>(true))
        player->Pause();
}

} // namespace ArContent
