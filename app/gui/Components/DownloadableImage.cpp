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

namespace Gui::Components {

void DownloadableImage::SetImage(Engine::Image* image) {
    _image = image;
}

void DownloadableImage::OnCreate() {
    if (!_image) _image = GetComponent<Engine::Image>();
    if (downloadOnStart && !url.empty()) SetupAndDisplay(url);
}

void DownloadableImage::SetupAndDisplay(const std::string& targetUrl) {
    url = targetUrl;
    if (std::shared_ptr<Engine::Sprite> cached = Static::DownloadedAssets::GetSprite(url)) {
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
    // Pictures asking for one address at once share its download. One that arrives after the component is
    // gone still fills the cache for the next user.
    Static::DownloadedAssets::Download(
        url, [api, requested = url](Static::DownloadedAssets::Receiver done) { api->GetTexture(requested, std::move(done)); },
        [life = LifeToken(), this, requested = url](Engine::Net::WebRequest& request) {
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
    if (std::shared_ptr<Engine::Sprite> cached = Static::DownloadedAssets::GetSprite(targetUrl)) return cached;
    std::shared_ptr<Engine::Sprite> sprite = Engine::Sprite::FromTexture(request.GetDecoded<Engine::Texture>());
    if (sprite) Static::DownloadedAssets::AddSprite(targetUrl, sprite);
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
    if (targetUrl != url) return;
    Show(sprite);
    ChangeState(DisplayState::Loaded);
    if (onSuccess) onSuccess(request, sprite);
}

void DownloadableImage::ChangeState(DisplayState newState) {
    if (loader) loader->GetSceneObject().SetActive(false);
    if (newState == DisplayState::Loaded && _image) {
        _fade.Kill();
        _fade = Engine::UiTweens::Alpha(*_image.Get(), 1, FadeSeconds).StartingAt(0.0f);
    }
    _displayState = newState;
}

void DownloadableImage::SetSprite(std::shared_ptr<Engine::Sprite> targetSprite) {
    Show(std::move(targetSprite));
    ChangeState(DisplayState::Loaded);
}

void DownloadableImage::Clear() {
    Show(nullptr);
}

void DownloadableImage::Show(std::shared_ptr<Engine::Sprite> sprite) {
    if (_image) _image->SetSprite(std::move(sprite));
}

} // namespace Gui::Components
