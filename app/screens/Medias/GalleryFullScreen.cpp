/*
 * Runs the full-screen picture pager and its row of dots. Pictures are added as pages beforehand;
 * showing the gallery then activates the container, makes one dot per page, settles the layout and
 * goes to the requested page. Later page changes come back through OnPageChanged and merely
 * recolour the dots. Because dots are counted on display, a page added while the gallery is open
 * has none until it is displayed again.
 */
#include "app/screens/Medias/GalleryFullScreen.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Screen::MainScene {

void GalleryFullScreen::OnCreate() {
    if (FullScreenGalleryScrollSnap)
        FullScreenGalleryScrollSnap->OnPageChanged().Add(*this, [this](int page) { HighlightDot(page); });
}

void GalleryFullScreen::AddMediaImageToFullScreen(std::shared_ptr<Engine::Sprite> sprite) {
    Engine::Log::Info("Add Media to fullscreen");
    if (!fullScreenImageTemplate.IsSet() || !sprite || !FullScreenGalleryScrollSnap) {
        Engine::Log::Error("GalleryFullScreen: the full-screen picture template is not set, or no picture");
        return;
    }
    Engine::SceneObject* page = Engine::Instantiate(fullScreenImageTemplate, &GetSceneObject());
    if (!page) return;
    // A template without a picture component, or with no image set on it, still becomes a page,
    // just without the sprite. Page numbers therefore keep matching the order in which sprites
    // were added.
    if (auto* picture = page->GetComponent<FullscreenGalleryImage>(); picture && picture->image) {
        picture->image->SetPreserveAspect(true);
        picture->image->SetSprite(std::move(sprite));
    }
    FullScreenGalleryScrollSnap->AddPage(*page);
}

void GalleryFullScreen::DisplayFullScreenGallery(int index) {
    if (FullScreenGalleryContainer) FullScreenGalleryContainer->SetActive(true);
    SetUpDotPagination();
    // The layout is forced now because the jump to the page follows in this same call and needs
    // pages that are already sized and placed.
    if (auto* rect = Engine::RectTransform::Of(GetSceneObject())) Engine::LayoutUpdater::RebuildNow(*rect);
    if (FullScreenGalleryScrollSnap) {
        FullScreenGalleryScrollSnap->LayoutPages();
        FullScreenGalleryScrollSnap->GoToPage(index);
    }
    // The dots have just been recreated, so they are coloured here without relying on the jump to
    // report a page change.
    HighlightDot(index);
}

void GalleryFullScreen::SetUpDotPagination() {
    if (!PaginationContainer) return;
    // Out of the row at once, gone at the end of the frame.
    while (PaginationContainer->GetChildCount() > 0) {
        // Child 0 is taken every time, as detaching it moves the next one up. The detaching is
        // also what ends the loop: Destroy alone would leave the count unchanged within this
        // frame.
        Engine::SceneObject& dot = PaginationContainer->GetChild(0);
        dot.SetParent(nullptr);
        Engine::Destroy(dot);
    }
    // Without a pager or a dot template the row simply stays empty.
    const int pages = FullScreenGalleryScrollSnap ? FullScreenGalleryScrollSnap->GetPageCount() : 0;
    for (int i = 0; i < pages && dotTemplate.IsSet(); ++i)
        Engine::Instantiate(dotTemplate, PaginationContainer);
}

// Changes the alpha and keeps the dot's colour: with three dots and page 1 the alphas become 0.35,
// 1 and 0.35. A page number outside the row dims them all.
void GalleryFullScreen::HighlightDot(int page) {
    if (!PaginationContainer) return;
    for (std::size_t i = 0; i < PaginationContainer->GetChildCount(); ++i)
        if (auto* dot = PaginationContainer->GetChild(i).GetComponent<Engine::Image>())
            dot->SetColor(dot->GetColor().WithAlpha(static_cast<int>(i) == page ? 1.0f : 0.35f));
}

// The pages stay in the pager, so the gallery can be shown again without adding the pictures anew.
void GalleryFullScreen::HideFullScreenGallery() {
    if (FullScreenGalleryContainer) FullScreenGalleryContainer->SetActive(false);
}

bool GalleryFullScreen::IsShown() const {
    return FullScreenGalleryContainer && FullScreenGalleryContainer->IsActiveSelf();
}

} // namespace Gui::Screen::MainScene
