#pragma once
#include "app/core/Static/DownloadedAssets.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Image;
class Sprite;
namespace Net {
class WebRequest;
}
} // namespace Engine

namespace Gui::Components {

namespace Loader::Base {
class Loader;
}

// A remote picture. Each address is downloaded once per run and shared through the sprite cache; the
// picture fades in whenever it is shown.
class DownloadableImage : public Engine::Component {
public:
    enum class DisplayState { Default = 0, Downloading = 1, Loaded = 2, Error = 3 };
    static constexpr float FadeSeconds = 0.25f;

    std::function<void(Engine::Net::WebRequest&)> onFailed;
    std::function<void(Engine::Net::WebRequest&, const std::shared_ptr<Engine::Sprite>&)> onSuccess;
    bool downloadOnStart = false;
    std::string url;
    Loader::Base::Loader* loader = nullptr;

    void SetImage(Engine::Image* image);
    Engine::Image* GetImage() const { return _image.Get(); }
    DisplayState GetDisplayState() const { return _displayState; }
    const std::shared_ptr<Engine::Sprite>& GetDownloadedSprite() const { return _downloadedSprite; }

    void SetupAndDisplay(const std::string& targetUrl);
    void SetSprite(std::shared_ptr<Engine::Sprite> targetSprite);
    // Shows no picture.
    void Clear();
    void DownloadSprite();
    void OnTextureReceived(Engine::Net::WebRequest& request, const std::string& targetUrl);
    void ChangeState(DisplayState newState);

protected:
    void OnCreate() override;

private:
    // A picture of the whole texture, cached under the address; null when the answer holds no picture.
    static std::shared_ptr<Engine::Sprite> CacheSprite(const Engine::Net::WebRequest& request,
                                                       const std::string& targetUrl);
    void Show(std::shared_ptr<Engine::Sprite> sprite);
    // The picture's box on screen, in pixels; {0, 0} before it is laid out.
    Static::DownloadedAssets::Box ShownBox() const;

    Engine::WeakRef<Engine::Image> _image;
    std::shared_ptr<Engine::Sprite> _downloadedSprite;
    DisplayState _displayState = DisplayState::Default;
    Engine::TweenHandle _fade;
};

} // namespace Gui::Components
