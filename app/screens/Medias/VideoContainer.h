#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <string>

namespace Engine {
class PagedScrollView;
class RawImage;
class SceneObject;
namespace Media {
class VideoPlayer;
}
} // namespace Engine

namespace Gui::Screen::MainScene {

class VideoPlayerFullScreen;

// The video page of the carousel: its first picture under a play icon; playing goes full screen, leaving
// comes back to the carousel, paused.
class VideoContainer : public Engine::Component {
public:
    // Render textures are as wide as the raw image showing them, at 16:9.
    static constexpr float HeightRatio = 0.5625f;

    // Raised when the video starts from its beginning: once per play from the first pictures (or again from
    // the end), not when a pause is resumed.
    Engine::Event<> OnVideoStartPlaying;
    Engine::PagedScrollView* horizontalScrollSnap = nullptr;
    bool isFullScreen = false;
    Engine::Media::VideoPlayer* videoPlayer = nullptr;
    Engine::RawImage* mediaVideoRawImage = nullptr;
    Engine::SceneObject* mediaLoaderImage = nullptr;
    Engine::SceneObject* mediaPlayIcon = nullptr;
    Engine::WeakRef<VideoPlayerFullScreen> fullScreenVideoPlayer;

    void Setup(const std::string& videoUrl, VideoPlayerFullScreen* videoPlayerFullScreen);
    Engine::Routine ShowFirstFrame(Engine::Media::VideoPlayer* player);
    void PlayPause();
    void Play();
    void Pause();
    void Stop();

private:
    // A new render texture for `image`, which the player then draws into.
    void RenderInto(Engine::RawImage& image);
    void SetPlayIconVisible(bool visible);
    bool IsPageActive() const;

    bool _startReported = false;
};

} // namespace Gui::Screen::MainScene
