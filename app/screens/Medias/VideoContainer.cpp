/*
 * Runs the video page: one player draws either into the page's own image or into the full-screen
 * overlay's image, and each switch gives it a new render texture. Setup binds the overlay's
 * buttons, puts the page in the carousel and starts ShowFirstFrame, which reveals the play icon
 * once the player is prepared. From then on PlayPause chooses between Play and Pause by the
 * player's paused state, and Stop brings the picture back to the page. The page's icon and the
 * overlay's play button are switched along with these states.
 */
#include "app/screens/Medias/VideoContainer.h"

#include "app/screens/Medias/VideoPlayerFullScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>

namespace Gui::Screen::MainScene {

namespace {

// Pictures from the first few count as the start: a player prepared by stepping may stand a little past 0.
constexpr long long StartFrames = 5;

} // namespace

// Tests the whole parent chain. PlayPause, Pause and Stop give up when the page is hidden, so an
// overlay button does not act on a page that is out of view.
bool VideoContainer::IsPageActive() const { return GetSceneObject().IsActiveInHierarchy(); }

void VideoContainer::SetPlayIconVisible(bool visible) {
    if (mediaPlayIcon) mediaPlayIcon->SetActive(visible);
}

// The overlay may be null, and then its buttons are not bound. Everything after the player check
// needs a player.
void VideoContainer::Setup(const std::string& videoUrl, VideoPlayerFullScreen* videoPlayerFullScreen) {
    if (videoPlayerFullScreen) {
        fullScreenVideoPlayer = videoPlayerFullScreen;
        // Bound to this page: once it is destroyed its actions leave the buttons.
        if (videoPlayerFullScreen->FullScreenPlayButton)
            videoPlayerFullScreen->FullScreenPlayButton->OnClick().Add(*this, [this] { PlayPause(); });
        if (videoPlayerFullScreen->FullScreenLeavButton)
            videoPlayerFullScreen->FullScreenLeavButton->OnClick().Add(*this, [this] { Stop(); });
    }
    if (mediaLoaderImage) mediaLoaderImage->SetActive(true);
    SetPlayIconVisible(false);
    _startReported = false;
    if (!videoPlayer) return;
    videoPlayer->SetUrl(videoUrl);
    videoPlayer->onLoopPointReached.Add(*this, [this] {
        // At the end the video waits, paused, for a new play from the start.
        _startReported = false;
        SetPlayIconVisible(true);
        if (VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get()) overlay->SetPlayButtonVisible(true);
    });
    videoPlayer->onError.Add(*this, [this](const std::string&) {
        if (mediaLoaderImage) mediaLoaderImage->SetActive(false);
    });
    if (mediaVideoRawImage) RenderInto(*mediaVideoRawImage);
    // The video page joins at once, without waiting for its first frame. Setup of the container
    // has just emptied the carousel, so the video comes ahead of the pictures.
    if (horizontalScrollSnap) horizontalScrollSnap->AddPage(GetSceneObject());
    videoPlayer->SetAspectMode(Engine::FitMode::FitVertically);
    Engine::Log::Info("Start first frame routine");
    StartRoutine(ShowFirstFrame(videoPlayer));
}

// Sizes the texture from the image's current width and cuts fractions off: a width of 1080 gives
// 607.5, so 607 high.
void VideoContainer::RenderInto(Engine::RawImage& image) {
    const int width = static_cast<int>(image.GetRectTransform().GetSize().x);
    const int height = static_cast<int>(static_cast<float>(width) * HeightRatio);
    auto texture = std::make_shared<Engine::RenderTexture>("Video", width, height);
    image.SetRenderTexture(texture);
    if (videoPlayer) videoPlayer->SetTargetTexture(std::move(texture));
}

// Runs as a routine, so the wait for the player does not block the caller.
Engine::Routine VideoContainer::ShowFirstFrame(Engine::Media::VideoPlayer* player) {
    player->Prepare();
    Engine::Log::Info("<color=yellow> Load Frame ==> </color>");
    // An error ends the wait too; a video that fails to load would otherwise keep the routine
    // waiting for good.
    co_await Engine::Until{[player] { return player->IsPrepared() || !player->GetError().empty(); }};
    if (mediaLoaderImage) mediaLoaderImage->SetActive(false);
    if (!player->IsPrepared()) co_return; // logged by the player; the page stays without its play icon
    SetPlayIconVisible(true);
    Engine::Log::Info("<color=yellow>Skip Frame ====> </color>");
    Engine::Log::Info("<color=yellow> Video is Ready</color>");
}

void VideoContainer::PlayPause() {
    if (!IsPageActive() || !videoPlayer) return;
    if (videoPlayer->IsPaused())
        Play();
    else
        Pause();
}

// Opens the overlay if needed, moves the picture there and starts or resumes the player. Needs the
// overlay: without one it logs an error and leaves the player alone.
void VideoContainer::Play() {
    VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get();
    if (!overlay) {
        Engine::Log::Error("fullScreenVideoPlayer is null");
        return;
    }
    overlay->SetPlayButtonVisible(false);
    if (!videoPlayer) return;
    // An unprepared player is only told to prepare; playback takes another call.
    if (!videoPlayer->IsPrepared()) {
        videoPlayer->Prepare();
        return;
    }
    if (!isFullScreen) {
        overlay->ShowFullScreenVideo();
        isFullScreen = true;
    }
    // Done on each play, a resume included, so the player draws into the overlay even after Stop
    // had sent it back to the page.
    if (overlay->fullScreenVideoRawImage) RenderInto(*overlay->fullScreenVideoRawImage);
    videoPlayer->SetAspectMode(Engine::FitMode::FitHorizontally);
    if (auto& texture = videoPlayer->GetTargetTexture())
        Engine::Log::Info(fmt::format("Video target texture: {}x{}", texture->Width(), texture->Height()));
    // PlayPause calls Play only for a paused player, so this branch serves direct calls: on a
    // running video, Play pauses.
    if (!videoPlayer->IsPaused()) {
        videoPlayer->Pause();
        SetPlayIconVisible(true);
        return;
    }
    // Read before playing, since playback moves the frame on. In a video of 300 frames, 0 to 4 and
    // 299 count as the start, while 120 is a resume.
    const long long frame = videoPlayer->GetFrame();
    const bool fromStart = frame < StartFrames || frame == videoPlayer->GetFrameCount() - 1;
    videoPlayer->Play();
    SetPlayIconVisible(false);
    // The flag keeps a pause and resume within the first five frames from being reported as a
    // second start.
    if (fromStart && !_startReported) {
        _startReported = true;
        OnVideoStartPlaying.Invoke();
    }
}

// Leaves the overlay open and shows both play controls, so the viewer can resume from there.
void VideoContainer::Pause() {
    if (!IsPageActive() || !videoPlayer || videoPlayer->IsPaused()) return;
    videoPlayer->Pause();
    SetPlayIconVisible(true);
    if (VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get()) overlay->SetPlayButtonVisible(true);
}

// Leaves full screen and keeps the player's position instead of rewinding, so a later play goes on
// from there.
void VideoContainer::Stop() {
    if (!IsPageActive()) return;
    if (VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get()) overlay->HideFullScreenVideo();
    isFullScreen = false;
    if (!videoPlayer) return;
    if (mediaVideoRawImage) RenderInto(*mediaVideoRawImage);
    videoPlayer->SetAspectMode(Engine::FitMode::FitHorizontally);
    // The page's texture has just been replaced, so the player steps one frame to draw into it
    // before it is paused.
    videoPlayer->StepForward();
    videoPlayer->Pause();
    SetPlayIconVisible(true);
}

} // namespace Gui::Screen::MainScene
