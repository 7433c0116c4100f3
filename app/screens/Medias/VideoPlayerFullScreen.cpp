/*
 * Switches the full-screen video overlay and its play button on and off, and hands play or pause
 * requests to the page in currentVideoContainer, which does the actual playback.
 */
#include "app/screens/Medias/VideoPlayerFullScreen.h"

#include "app/screens/Medias/VideoContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Gui::Screen::MainScene {

void VideoPlayerFullScreen::ShowFullScreenVideo() {
    if (FullScreenVideoContainer) FullScreenVideoContainer->SetActive(true);
}

void VideoPlayerFullScreen::HideFullScreenVideo() {
    if (FullScreenVideoContainer) FullScreenVideoContainer->SetActive(false);
}

// Reads the container's own flag, so it can be true while a parent is inactive.
bool VideoPlayerFullScreen::IsShown() const {
    return FullScreenVideoContainer && FullScreenVideoContainer->IsActiveSelf();
}

void VideoPlayerFullScreen::PlayPause() {
    if (VideoContainer* page = currentVideoContainer.Get()) page->PlayPause();
}

void VideoPlayerFullScreen::SetPlayButtonVisible(bool visible) {
    if (FullScreenPlayButton) FullScreenPlayButton->GetSceneObject().SetActive(visible);
}

} // namespace Gui::Screen::MainScene
