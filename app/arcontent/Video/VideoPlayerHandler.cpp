/*
 * Toggles a video between playing and paused when its screen is tapped, keeping the play symbol in
 * step. A press is accepted when it is off the UI and the component is active. The release checks
 * both again and must end over the same object before it reaches ChangeVideoPlayerState.
 */
#include "app/arcontent/Video/VideoPlayerHandler.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/PointerRouter.h"

bool VideoPlayerHandler::PointerOverUi() { return Engine::PointerRouter::Current().IsPointerOverUI(); }

void VideoPlayerHandler::OnColliderPress() {
    if (!PointerOverUi() && IsActiveAndEnabled()) _isOn = true;
}

void VideoPlayerHandler::OnColliderRelease(bool overSameObject) {
    if (overSameObject && _isOn && !PointerOverUi() && IsActiveAndEnabled()) ChangeVideoPlayerState();
}

void VideoPlayerHandler::ChangeVideoPlayerState() {
    // A missing player takes the same way out as an unprepared one, leaving the play symbol
    // untouched.
    if (!videoPlayer || !videoPlayer->IsPrepared()) {
        LogWarning("the video is not prepared yet");
        return;
    }
    if (videoPlayer->IsPlaying()) {
        Log("pause");
        videoPlayer->Pause();
        if (playButton) playButton->SetActive(true);
    } else {
        Log("play");
        videoPlayer->Play();
        if (playButton) playButton->SetActive(false);
    }
}

void VideoPlayerHandler::OnVideoPaused(bool _newstate) {
    // Moves just the symbol, for a pause or resume made elsewhere; the player itself is not
    // touched.
    if (playButton) playButton->SetActive(_newstate);
}

void VideoPlayerHandler::Log(const std::string& _msg) const {
    if (isDebug) Engine::Log::Debug("[VideoPlayerHandler] : " + _msg);
}

void VideoPlayerHandler::LogWarning(const std::string& _msg) const {
    if (isDebug && Engine::Log::IsDebugEnabled()) Engine::Log::Warning("[VideoPlayerHandler] : " + _msg);
}
