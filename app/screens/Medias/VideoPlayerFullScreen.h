#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Button;
class RawImage;
class SceneObject;
} // namespace Engine

namespace Gui::Screen::MainScene {

class VideoContainer;

// The full-screen player over the sheet: the video, a play control and a leave control. The video page
// that plays in it binds the controls (VideoContainer::Setup).
class VideoPlayerFullScreen : public Engine::Component {
public:
    Engine::SceneObject* FullScreenVideoContainer = nullptr;
    Engine::RawImage* fullScreenVideoRawImage = nullptr;
    Engine::Button* FullScreenPlayButton = nullptr;
    Engine::Button* FullScreenLeavButton = nullptr;
    Engine::WeakRef<VideoContainer> currentVideoContainer;

    void ShowFullScreenVideo();
    void HideFullScreenVideo();
    bool IsShown() const;
    // Plays or pauses the video page it shows.
    void PlayPause();
    void SetPlayButtonVisible(bool visible);
};

} // namespace Gui::Screen::MainScene
