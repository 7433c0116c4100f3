/*
 * Fills the carousel with one wine's media and keeps the full-screen gallery in step with it.
 * Setup throws away the previous wine's pages, then builds the video page and one page per picture
 * address under pendingPages; the video page adds itself to the carousel from its own Setup. The
 * gallery holds pictures only, so hasVideoPlayer is the offset of one between a carousel position
 * and a gallery position. The two sides have no shared key: ReOrderFullScreen pairs their pages by
 * the sprite they show.
 */
#include "app/screens/Medias/MediasContainer.h"

#include "app/screens/Medias/DownloadableMediaImage.h"
#include "app/screens/Medias/GalleryFullScreen.h"
#include "app/screens/Medias/VideoContainer.h"
#include "app/screens/Medias/VideoPlayerFullScreen.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <fmt/format.h>

namespace Gui::Screen::MainScene {

namespace {

// The sprite a carousel picture page shows; null for the video page.
const Engine::Sprite* SpriteOf(const Engine::SceneObject& page) {
    // Works for pages of both views, so ReOrderFullScreen can compare a carousel page with a
    // gallery page through the same call.
    if (auto* picture = page.GetComponent<DownloadableMediaImage>())
        return picture->GetDownloadedSprite().get();
    if (auto* picture = page.GetComponent<FullscreenGalleryImage>(); picture && picture->image)
        return picture->image->GetSprite().get();
    return nullptr;
}

// Pages leave the view before they are destroyed, so the view does not go on listing destroyed
// objects.
void DestroyPages(Engine::PagedScrollView* view) {
    if (!view) return;
    for (Engine::SceneObject* page : view->RemoveAllPages()) Engine::Destroy(*page);
}

} // namespace

void MediasContainer::DebugLog(const std::string& message) const {
    if (_isDebug) Engine::Log::Debug("[ProductMediasController] : " + message);
}

// Empties the carousel, the gallery and the waiting pages together; a page left in one of them
// would mix two wines.
void MediasContainer::ClearPages() {
    DestroyPages(horizontalScrollSnap);
    if (GalleryFullScreen* gallery = fullScreenGallery.Get())
        DestroyPages(gallery->FullScreenGalleryScrollSnap);
    // Pictures still on their way belong to the wine shown before.
    while (pendingPages && pendingPages->GetChildCount() > 0) {
        Engine::SceneObject& page = pendingPages->GetChild(0);
        // Detaching is what brings the child count down, so the loop ends whenever Destroy takes
        // effect.
        page.SetParent(nullptr);
        Engine::Destroy(page);
    }
    // Reset as a pair: a leftover true in hasVideoPlayer would shift the gallery index for a wine
    // that has no video.
    videoContainer = nullptr;
    hasVideoPlayer = false;
}

// Can be called again for another wine. An empty videoUrl means no video page, and the carousel
// then starts with pictures.
void MediasContainer::Setup(const std::vector<std::string>& mediasUrlList, const std::string& videoUrl) {
    ClearPages();
    if (!videoUrl.empty() && videoPlayerTemplate.IsSet()) {
        if (Engine::SceneObject* page = Engine::Instantiate(videoPlayerTemplate, pendingPages)) {
            auto* video = page->GetComponent<VideoContainer>();
            if (!video) video = &page->AddComponent<VideoContainer>();
            videoContainer = video;
            if (VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get())
                overlay->currentVideoContainer = video;
            // Must come before video->Setup, which adds the page to this carousel.
            video->horizontalScrollSnap = horizontalScrollSnap;
            Engine::Log::Info("Set up VideoPlayer");
            hasVideoPlayer = true;
            video->Setup(videoUrl, fullScreenVideoPlayer.Get());
            // Passes the page's event on, so listeners can stay on this container while video
            // pages come and go.
            video->OnVideoStartPlaying.Add(*this, [this] { OnVideoStartPlaying.Invoke(); });
        }
    }
    if (VideoPlayerFullScreen* overlay = fullScreenVideoPlayer.Get()) overlay->HideFullScreenVideo();
    for (std::string address : mediasUrlList) {
        if (!mediaImageTemplate.IsSet()) break;
        // Works on a copy of the address and removes every double quote, not just the outer ones.
        // An entry made only of quotes becomes empty and is skipped.
        std::erase(address, '"');
        if (address.empty()) continue;
        Engine::SceneObject* page = Engine::Instantiate(mediaImageTemplate, pendingPages);
        if (!page) continue;
        page->GetTransform().SetLocalScale({1, 1, 1});
        auto* picture = page->GetComponent<DownloadableMediaImage>();
        if (!picture) picture = &page->AddComponent<DownloadableMediaImage>();
        if (auto* button = page->GetComponent<Engine::Button>())
            button->OnClick().Add(*picture, [this, picture] {
                // Looked up at the tap, because the page is still under pendingPages when the
                // action is bound and has no carousel position yet.
                picture->index = PositionOf(picture->GetSceneObject());
                DisplayFullScreenGallery(picture->index);
            });
        // The picture gets its container and carousel before SetupAndDisplay starts it.
        picture->currentMediaContainer = this;
        picture->horizontalScrollSnap = horizontalScrollSnap;
        picture->SetupAndDisplay(address);
    }
    if (GalleryFullScreen* gallery = fullScreenGallery.Get()) gallery->HideFullScreenGallery();
    if (horizontalScrollSnap) horizontalScrollSnap->GoToPage(0);
}

// Compares object addresses, so only this very page matches. No carousel gives -1 as well.
int MediasContainer::PositionOf(const Engine::SceneObject& page) const {
    if (!horizontalScrollSnap) return -1;
    const auto pages = horizontalScrollSnap->GetPages();
    const auto it = std::find(pages.begin(), pages.end(), &page);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void MediasContainer::AddToFullScreenGallery(std::shared_ptr<Engine::Sprite> sprite) {
    if (GalleryFullScreen* gallery = fullScreenGallery.Get())
        gallery->AddMediaImageToFullScreen(std::move(sprite));
}

// Takes all pages out of the gallery and adds them back in carousel order. With a carousel of
// video, A, B and a gallery of B, A, the loop starts at A and the gallery ends up as A, B.
void MediasContainer::ReOrderFullScreen() {
    GalleryFullScreen* gallery = fullScreenGallery.Get();
    if (!gallery || !gallery->FullScreenGalleryScrollSnap || !horizontalScrollSnap) return;
    std::vector<Engine::SceneObject*> left = gallery->FullScreenGalleryScrollSnap->RemoveAllPages();
    const auto carousel = horizontalScrollSnap->GetPages();
    // Skips the video page, which has no counterpart in the gallery.
    for (std::size_t i = hasVideoPlayer ? 1 : 0; i < carousel.size(); ++i) {
        const Engine::Sprite* shown = SpriteOf(*carousel[i]);
        auto match = std::find_if(left.begin(), left.end(), [shown](Engine::SceneObject* page) {
            // Without the null test, a carousel page with no sprite would pair with a gallery page
            // that has none either.
            return shown && SpriteOf(*page) == shown;
        });
        if (match == left.end()) continue;
        gallery->FullScreenGalleryScrollSnap->AddPage(**match);
        // A matched page is used up, so two carousel pages showing the same sprite each claim a
        // gallery page of their own.
        left.erase(match);
    }
    // Gallery pages without a match go to the end in their former order, so none is lost.
    for (Engine::SceneObject* page : left) gallery->FullScreenGalleryScrollSnap->AddPage(*page);
}

// Takes a carousel position. The reordering comes first so that the shifted index lands on the
// same picture: with a video, carousel position 3 is gallery page 2.
void MediasContainer::DisplayFullScreenGallery(int index) {
    ReOrderFullScreen();
    if (hasVideoPlayer) index -= 1;
    Engine::Log::Info(fmt::format("Display Full screen at : {}", index));
    PauseVideo();
    if (GalleryFullScreen* gallery = fullScreenGallery.Get()) gallery->DisplayFullScreenGallery(index);
}

// Does nothing when the wine has no video page or it has been destroyed.
void MediasContainer::PauseVideo() {
    if (VideoContainer* video = videoContainer.Get()) video->Pause();
}

void MediasContainer::StopVideo() {
    if (VideoContainer* video = videoContainer.Get()) video->Stop();
}

} // namespace Gui::Screen::MainScene
