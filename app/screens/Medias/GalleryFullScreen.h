#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <memory>

namespace Engine {
class Image;
class PagedScrollView;
class SceneObject;
class Sprite;
} // namespace Engine

namespace Gui::Screen::MainScene {

// A page of the full-screen gallery.
class FullscreenGalleryImage : public Engine::Component {
public:
    Engine::Image* image = nullptr;
};

// The wine's pictures over the whole screen, one a page, with a dot for each page under them.
class GalleryFullScreen : public Engine::Component {
public:
    Engine::Template fullScreenImageTemplate;
    Engine::SceneObject* FullScreenGalleryContainer = nullptr;
    Engine::PagedScrollView* FullScreenGalleryScrollSnap = nullptr;
    Engine::SceneObject* PaginationContainer = nullptr;
    Engine::Template dotTemplate;

    void AddMediaImageToFullScreen(std::shared_ptr<Engine::Sprite> sprite);
    void DisplayFullScreenGallery(int index);
    void SetUpDotPagination();
    void HideFullScreenGallery();
    bool IsShown() const;

protected:
    void OnCreate() override;

private:
    void HighlightDot(int page);
};

} // namespace Gui::Screen::MainScene
