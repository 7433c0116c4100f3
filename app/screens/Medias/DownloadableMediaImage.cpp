/*
 * Obtains the picture of a carousel page and lets the page join once the picture is there.
 * SetupAndDisplay takes a cached sprite straight to LoadSpriteFromData; otherwise DownloadSprite
 * passes the address to a DownloadableImage on the same object, whose two callbacks both lead to
 * OnTextureReceived. Success ends in Join, failure in the destruction of the page's object.
 */
#include "app/screens/Medias/DownloadableMediaImage.h"

#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/screens/Medias/MediasContainer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"

namespace Gui::Screen::MainScene {

using Gui::Components::DownloadableImage;

void DownloadableMediaImage::OnCreate() {
    if (downloadOnStart && !url.empty()) SetupAndDisplay(url);
}

void DownloadableMediaImage::DebugLog(const std::string& message) const {
    if (isDebug) Engine::Log::Debug("[DownloadableMediaImage] : " + message);
}

DownloadableImage& DownloadableMediaImage::Downloader() {
    auto* downloader = GetComponent<DownloadableImage>();
    if (!downloader) downloader = &GetSceneObject().AddComponent<DownloadableImage>();
    // An image already set on the component wins over this page's own.
    if (!downloader->GetImage()) downloader->SetImage(image);
    return *downloader;
}

// The carousel and the container must be set before this call: a cached sprite reaches Join at
// once, and Join silently skips whichever is null.
void DownloadableMediaImage::SetupAndDisplay(const std::string& targetUrl) {
    url = targetUrl;
    if (std::shared_ptr<Engine::Sprite> cached = Static::DownloadedAssets::GetSprite(url)) {
        LoadSpriteFromData(std::move(cached));
        return;
    }
    DownloadSprite();
}

void DownloadableMediaImage::DownloadSprite() {
    ChangeState(DisplayState::Downloading);
    DownloadableImage& downloader = Downloader();
    // The shared component caches the picture and drops an answer for an address replaced meanwhile.
    downloader.onSuccess = [this](Engine::Net::WebRequest& request, const std::shared_ptr<Engine::Sprite>&) {
        OnTextureReceived(request, url);
    };
    // Both outcomes share one handler, which tells them apart by the downloader's state.
    downloader.onFailed = [this](Engine::Net::WebRequest& request) { OnTextureReceived(request, url); };
    DebugLog("download " + url);
    // Started last, so the handlers are in place even if the answer comes within this call.
    downloader.SetupAndDisplay(url);
}

void DownloadableMediaImage::OnTextureReceived(Engine::Net::WebRequest& request,
                                               const std::string& targetUrl) {
    DownloadableImage& downloader = Downloader();
    if (downloader.GetDisplayState() == DownloadableImage::DisplayState::Error) {
        // Logged by the download ("[API] => Error Get Image : ..."); the page never joins the carousel.
        ChangeState(DisplayState::Error);
        // The whole object goes, not just this component, so nothing below may run for it.
        Engine::Destroy(GetSceneObject());
        return;
    }
    _downloadedSprite = downloader.GetDownloadedSprite();
    // An answer for another address, or one without a sprite, stops before Join and leaves the
    // display state as it was.
    if (targetUrl != url || !_downloadedSprite) return;
    // The size is taken from a downloaded texture; a page served from the sprite cache does not
    // set it.
    if (auto texture = request.GetDecoded<Engine::Texture>())
        textureSize = {static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    ChangeState(DisplayState::Loaded);
    Join();
}

void DownloadableMediaImage::LoadSpriteFromData(std::shared_ptr<Engine::Sprite> sprite) {
    // Kept before the next line moves the sprite away, because Join passes this member to the
    // gallery.
    _downloadedSprite = sprite;
    Downloader().SetSprite(std::move(sprite));
    ChangeState(DisplayState::Loaded);
    Join();
}

// Leaves _downloadedSprite alone, so GetDownloadedSprite() does not reflect a sprite shown this
// way.
void DownloadableMediaImage::SetSprite(std::shared_ptr<Engine::Sprite> targetSprite) {
    Downloader().SetSprite(std::move(targetSprite));
    ChangeState(DisplayState::Loaded);
}

void DownloadableMediaImage::ChangeState(DisplayState newState) { _displayState = newState; }

// Carousel and gallery are extended in the same call, so with both set their order agrees. That
// order is the one in which pictures became ready: a slow first picture joins after a quick second
// one.
void DownloadableMediaImage::Join() {
    if (horizontalScrollSnap) horizontalScrollSnap->AddPage(GetSceneObject());
    if (MediasContainer* container = currentMediaContainer.Get())
        container->AddToFullScreenGallery(_downloadedSprite);
}

} // namespace Gui::Screen::MainScene
