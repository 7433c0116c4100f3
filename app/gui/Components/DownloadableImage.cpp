/*
 * Shows the picture behind an address, from the sprite cache when it is there and by download
 * otherwise. SetupAndDisplay sets the address and looks in the cache at the size the image has on
 * screen; on a miss DownloadSprite asks for the texture, and the answer reaches OnTextureReceived,
 * or just the cache when the component has gone by then. CacheSprite turns an answer into a shared
 * sprite, Show hands it to the image, and ChangeState records the outcome and starts the fade.
 */
#include "app/gui/Components/DownloadableImage.h"

#include "app/api/Managers/ApiManager.h"
#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Components/Loader/Base/Loader.h"
#include "engine/core/Log.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/net/WebRequest.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Gui::Components {

// An image given before OnCreate stays, because OnCreate looks for one on the object only when
// none is set.
void DownloadableImage::SetImage(Engine::Image* image) { _image = image; }

void DownloadableImage::OnCreate() {
    if (!_image) _image = GetComponent<Engine::Image>();
    if (downloadOnStart && !url.empty()) SetupAndDisplay(url);
}

Static::DownloadedAssets::Box DownloadableImage::ShownBox() const {
    if (!_image) return {0, 0};
    const Engine::Rect rect = _image->GetRectTransform().GetWorldRect();
    // Before layout the box is unknown: the whole picture.
    if (rect.width < 1 || rect.height < 1) return {0, 0};
    // Rounded up, so the box is never smaller than the picture on screen: 100.2 by 50 becomes
    // {101, 50}.
    return {static_cast<int>(std::ceil(rect.width)), static_cast<int>(std::ceil(rect.height))};
}

void DownloadableImage::SetupAndDisplay(const std::string& targetUrl) {
    url = targetUrl;
    // A cache hit is shown at once, without a request and without calling onSuccess.
    if (std::shared_ptr<Engine::Sprite> cached = Static::DownloadedAssets::GetSprite(url, ShownBox())) {
        ChangeState(DisplayState::Loaded);
        Show(std::move(cached));
        return;
    }
    DownloadSprite();
}

void DownloadableImage::DownloadSprite() {
    ChangeState(DisplayState::Downloading);
    Managers::ApiManager* api = Managers::ApiManager::Instance();
    if (!api) {
        Engine::Log::Error("[API] => Error Get Image : no API manager");
        ChangeState(DisplayState::Error);
        return;
    }
    // Pictures asking for one address at one size at once share its download. One that arrives after the
    // component is gone still fills the cache for the next user. It is decoded at the size it is shown.
    const Static::DownloadedAssets::Box box = ShownBox();
    // The address and box are copied into the callbacks, since url and the layout can change
    // before the answer comes.
    Static::DownloadedAssets::Download(
        url, box,
        [api, requested = url, box](Static::DownloadedAssets::Receiver done) {
            api->GetTexture(requested, std::move(done), true, API::ContentNegotiation::Json, box);
        },
        [life = LifeToken(), this, requested = url](Engine::Net::WebRequest& request) {
            // The token is checked before any member is touched; CacheSprite is static and so can
            // run without the component.
            if (life->alive)
                OnTextureReceived(request, requested);
            else
                CacheSprite(request, requested);
        });
}

std::shared_ptr<Engine::Sprite> DownloadableImage::CacheSprite(const Engine::Net::WebRequest& request,
                                                               const std::string& targetUrl) {
    if (request.IsNetworkError() || request.IsHttpError()) return nullptr;
    // Everyone who shared the download shows the one sprite made from it.
    if (std::shared_ptr<Engine::Sprite> cached =
            Static::DownloadedAssets::GetSprite(targetUrl, request.GetPictureFit()))
        return cached;
    std::shared_ptr<Engine::Sprite> sprite =
        Engine::Sprite::FromTexture(request.GetDecoded<Engine::Texture>());
    // The sprite is stored under the fit the request carries, the same key the lookup above uses.
    // A null sprite is not stored, so a failed decode does not occupy the cache.
    if (sprite) Static::DownloadedAssets::AddSprite(targetUrl, sprite, request.GetPictureFit());
    return sprite;
}

void DownloadableImage::OnTextureReceived(Engine::Net::WebRequest& request, const std::string& targetUrl) {
    std::shared_ptr<Engine::Sprite> sprite = CacheSprite(request, targetUrl);
    if (!sprite) {
        ChangeState(DisplayState::Error);
        Engine::Log::Error("[API] => Error Get Image : " + request.GetError());
        if (onFailed) onFailed(request);
        return;
    }
    _downloadedSprite = sprite;
    // url may have been changed while this answer was under way. The late sprite then stays in the
    // cache and in _downloadedSprite, but it is not shown and onSuccess is not called.
    if (targetUrl != url) return;
    Show(sprite);
    ChangeState(DisplayState::Loaded);
    if (onSuccess) onSuccess(request, sprite);
}

void DownloadableImage::ChangeState(DisplayState newState) {
    if (loader) loader->GetSceneObject().SetActive(false);
    if (newState == DisplayState::Loaded && _image) {
        // The running fade is ended first, so that two tweens never write the alpha of the same
        // image.
        _fade.Kill();
        _fade = Engine::UiTweens::Alpha(*_image.Get(), 1, FadeSeconds).StartingAt(0.0f);
    }
    _displayState = newState;
}

void DownloadableImage::SetSprite(std::shared_ptr<Engine::Sprite> targetSprite) {
    Show(std::move(targetSprite));
    ChangeState(DisplayState::Loaded);
}

void DownloadableImage::Clear() { Show(nullptr); }

void DownloadableImage::Show(std::shared_ptr<Engine::Sprite> sprite) {
    if (_image) _image->SetSprite(std::move(sprite));
}

} // namespace Gui::Components
