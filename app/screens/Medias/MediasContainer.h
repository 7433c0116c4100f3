#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class PagedScrollView;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Gui::Screen::MainScene {

class GalleryFullScreen;
class VideoContainer;
class VideoPlayerFullScreen;

// The wine's video and pictures in a carousel that snaps to pages: the video first (its first picture under a
// play icon), then each picture once it is ready. A tap on a picture opens the full-screen gallery on it.
class MediasContainer : public Engine::Component {
public:
    // Raised when the video starts from its beginning.
    Engine::Event<> OnVideoStartPlaying;
    Engine::PagedScrollView* horizontalScrollSnap = nullptr;
    Engine::WeakRef<VideoPlayerFullScreen> fullScreenVideoPlayer;
    Engine::WeakRef<VideoContainer> videoContainer;
    Engine::Template videoPlayerTemplate;
    Engine::Template mediaImageTemplate;
    Engine::WeakRef<GalleryFullScreen> fullScreenGallery;
    // Where picture pages wait (inactive) until their picture is there.
    Engine::SceneObject* pendingPages = nullptr;
    bool hasVideoPlayer = false;

    void Setup(const std::vector<std::string>& mediasUrlList, const std::string& videoUrl);
    void DisplayFullScreenGallery(int index);
    // Puts the gallery's pages in the carousel's order of the same pictures.
    void ReOrderFullScreen();
    void AddToFullScreenGallery(std::shared_ptr<Engine::Sprite> sprite);
    // The page's position in the carousel, -1 when it is not in it.
    int PositionOf(const Engine::SceneObject& page) const;
    void PauseVideo();
    void StopVideo();

private:
    void ClearPages();
    void DebugLog(const std::string& message) const;

    bool _isDebug = false;
};

} // namespace Gui::Screen::MainScene
