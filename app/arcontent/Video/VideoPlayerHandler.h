#pragma once
#include "engine/core/Component.h"
#include "engine/scene3d/ColliderPointerHandler.h"

#include <string>

namespace Engine::Media {
class VideoPlayer;
}

// The video screen of page content: a tap on it toggles its video between playing and paused, with a play
// symbol over the screen while paused. Taps through a UI element are ignored.
class VideoPlayerHandler : public Engine::Component, public Engine::ColliderPointerHandler {
public:
    bool isDebug = false;
    Engine::Media::VideoPlayer* videoPlayer = nullptr;
    Engine::SceneObject* playButton = nullptr;

    void OnColliderPress() override;
    void OnColliderRelease(bool overSameObject) override;
    // Nothing until the video is prepared.
    void ChangeVideoPlayerState();
    void OnVideoPaused(bool _newstate);

private:
    void Log(const std::string& _msg) const;
    void LogWarning(const std::string& _msg) const;
    static bool PointerOverUi();

    bool _isOn = false;
};
