#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class PagedScrollView;
class Sprite;
namespace Net {
class WebRequest;
}
} // namespace Engine

namespace Gui::Components {
class DownloadableImage;
}

namespace Gui::Screen::MainScene {

class MediasContainer;

// A picture page of the carousel. It joins the carousel (and the full-screen gallery) only once its picture
// is there: at once from the sprite cache, or when its download ends. A picture that cannot be had is
// logged and its page destroyed, so it is left out. Downloads go through the shared DownloadableImage.
class DownloadableMediaImage : public Engine::Component {
public:
    enum class DisplayState { Default = 0, Downloading = 1, Loaded = 2, Error = 3 };

    bool isDebug = false;
    bool downloadOnStart = false;
    std::string url;
    Engine::Image* image = nullptr;
    Engine::PagedScrollView* horizontalScrollSnap = nullptr;
    Engine::WeakRef<MediasContainer> currentMediaContainer;
    // The page's position in the carousel when it was last tapped.
    int index = 0;
    Engine::Vector2 textureSize;

    void SetupAndDisplay(const std::string& targetUrl);
    // Shows a sprite without joining the carousel.
    void SetSprite(std::shared_ptr<Engine::Sprite> targetSprite);
    // Shows a sprite at hand and joins the carousel and the gallery.
    void LoadSpriteFromData(std::shared_ptr<Engine::Sprite> sprite);
    void ChangeState(DisplayState newState);
    void DownloadSprite();
    void OnTextureReceived(Engine::Net::WebRequest& request, const std::string& targetUrl);
    DisplayState GetDisplayState() const { return _displayState; }
    const std::shared_ptr<Engine::Sprite>& GetDownloadedSprite() const { return _downloadedSprite; }

protected:
    void OnCreate() override;

private:
    Gui::Components::DownloadableImage& Downloader();
    void Join();
    void DebugLog(const std::string& message) const;

    std::shared_ptr<Engine::Sprite> _downloadedSprite;
    DisplayState _displayState = DisplayState::Default;
};

} // namespace Gui::Screen::MainScene
