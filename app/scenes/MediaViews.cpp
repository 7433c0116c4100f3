#include "app/scenes/MediaViews.h"

#include "app/gui/Components/DownloadableImage.h"
#include "app/scenes/SheetBlocks.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "app/screens/Medias/DownloadableMediaImage.h"
#include "app/screens/Medias/GalleryFullScreen.h"
#include "app/screens/Medias/MediasContainer.h"
#include "app/screens/Medias/VideoContainer.h"
#include "app/screens/Medias/VideoPlayerFullScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using namespace Gui::Screen::MainScene;

constexpr float RoundSide = Theme::Grid * 14;
const Engine::Color Shade{0, 0, 0, 0.45f};

std::unique_ptr<Engine::Transform> NewRect() { return std::make_unique<RectTransform>(); }

// A paged view filling `viewport`, its pages as wide as it.
Engine::PagedScrollView& Carousel(SceneObject& viewport) {
    RectTransform& content = SheetBlocks::Scroller(viewport, true);
    auto& view = viewport.AddComponent<Engine::PagedScrollView>();
    view.SetContent(&content);
    return view;
}

void Stretched(SceneObject& o) { RectTransform::Of(o)->Stretch(); }

Engine::Template VideoPage() {
    return Engine::Template(
        "VideoPage",
        [](SceneObject& root) {
            Stretched(root);
            root.AddComponent<Engine::Image>().SetColor(Theme::Charcoal);
            root.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Card.radius);
            auto& button = root.AddComponent<Engine::Button>();
            auto& player = root.AddComponent<Engine::Media::VideoPlayer>();
            auto& video = root.AddComponent<VideoContainer>();
            video.videoPlayer = &player;
            SceneObject& picture = RectTransform::CreateObject("Video", &root);
            Stretched(picture);
            auto& raw = picture.AddComponent<Engine::RawImage>();
            raw.SetRaycastTarget(false);
            picture.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Card.radius);
            video.mediaVideoRawImage = &raw;
            SceneObject& loader = RectTransform::CreateObject("Loader", &root);
            Stretched(loader);
            Widgets::Label(loader, "Chargement de la vidéo…",
                           {Theme::TextFamily, Theme::CaptionSize, Theme::Cream});
            video.mediaLoaderImage = &loader;
            SceneObject& play =
                Widgets::Place(root, "PlayIcon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {RoundSide, RoundSide});
            SheetBlocks::IconButton(play, "play_arrow", Shade, Theme::White).SetInteractable(false);
            play.GetComponent<Engine::Image>()->SetRaycastTarget(false);
            video.mediaPlayIcon = &play;
            // A tap on the page plays the video in full screen.
            button.OnClick().Add(video, [&video] { video.Play(); });
        },
        NewRect);
}

Engine::Template PicturePage() {
    return Engine::Template(
        "PicturePage",
        [](SceneObject& root) {
            Stretched(root);
            root.AddComponent<Engine::Image>().SetColor(Theme::White);
            root.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Card.radius);
            root.AddComponent<Engine::Button>();
            SceneObject& picture = RectTransform::CreateObject("Picture", &root);
            Stretched(picture);
            RectTransform::Of(picture)->SetSizeDelta({-Theme::Space(2), -Theme::Space(2)});
            auto& image = picture.AddComponent<Engine::Image>();
            // Bottles, labels and estates keep their proportions on the 16:9 page.
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            auto& downloadable = root.AddComponent<Gui::Components::DownloadableImage>();
            downloadable.SetImage(&image);
            root.AddComponent<DownloadableMediaImage>().image = &image;
        },
        NewRect);
}

Engine::Template GalleryPage() {
    return Engine::Template(
        "GalleryPage",
        [](SceneObject& root) {
            Stretched(root);
            SceneObject& picture = RectTransform::CreateObject("Picture", &root);
            Stretched(picture);
            RectTransform::Of(picture)->SetSizeDelta({-Theme::Space(6), -Theme::Space(40)});
            auto& image = picture.AddComponent<Engine::Image>();
            image.SetRaycastTarget(false);
            root.AddComponent<FullscreenGalleryImage>().image = &image;
        },
        NewRect);
}

Engine::Template Dot() {
    return Engine::Template(
        "Dot",
        [](SceneObject& root) {
            RectTransform::Of(root)->SetSizeDelta({Theme::Space(2), Theme::Space(2)});
            root.AddComponent<Engine::Image>().SetColor(Theme::White);
            root.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(1));
        },
        NewRect);
}

SceneObject& Overlay(SceneObject& parent, const char* name) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    Stretched(o);
    o.AddComponent<Engine::Image>().SetColor({0.04f, 0.02f, 0.03f, 0.96f});
    o.SetActive(false);
    return o;
}

Engine::Button& CloseButton(SceneObject& overlay, const char* ligature) {
    SceneObject& o = Widgets::Place(overlay, "Close", {1, 1}, {1, 1}, {-Theme::Space(4), -Theme::Space(6)},
                                    {RoundSide * 0.8f, RoundSide * 0.8f});
    return SheetBlocks::IconButton(o, ligature, Shade, Theme::White);
}

GalleryFullScreen& Gallery(SceneObject& parent) {
    SceneObject& overlay = Overlay(parent, "FullScreenGallery");
    auto& gallery = overlay.AddComponent<GalleryFullScreen>();
    gallery.FullScreenGalleryContainer = &overlay;
    SceneObject& viewport = RectTransform::CreateObject("Pages", &overlay);
    Stretched(viewport);
    gallery.FullScreenGalleryScrollSnap = &Carousel(viewport);
    SceneObject& dots = Widgets::Place(overlay, "Dots", {0.5f, 0}, {0.5f, 0}, {0, Theme::Space(12)},
                                       {Theme::ReferenceWidth, Theme::Space(4)});
    auto& row = dots.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Space(2));
    row.SetChildAlignment(Engine::Alignment::MiddleCenter);
    gallery.PaginationContainer = &dots;
    gallery.fullScreenImageTemplate = GalleryPage();
    gallery.dotTemplate = Dot();
    CloseButton(overlay, "close").OnClick().Add(gallery, [&gallery] { gallery.HideFullScreenGallery(); });
    return gallery;
}

VideoPlayerFullScreen& Player(SceneObject& parent) {
    SceneObject& overlay = Overlay(parent, "FullScreenVideo");
    auto& player = overlay.AddComponent<VideoPlayerFullScreen>();
    player.FullScreenVideoContainer = &overlay;
    SceneObject& picture =
        Widgets::Place(overlay, "Video", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                       {Theme::ReferenceWidth, Theme::ReferenceWidth * VideoContainer::HeightRatio});
    auto& raw = picture.AddComponent<Engine::RawImage>();
    raw.SetRaycastTarget(false);
    player.fullScreenVideoRawImage = &raw;
    SceneObject& play =
        Widgets::Place(overlay, "Play", {0.5f, 0}, {0.5f, 0}, {0, Theme::Space(30)}, {RoundSide, RoundSide});
    player.FullScreenPlayButton = &SheetBlocks::IconButton(play, "play_arrow", Theme::Burgundy, Theme::White);
    player.FullScreenLeavButton = &CloseButton(overlay, "fullscreen_exit");
    // A tap on the picture pauses or plays.
    overlay.AddComponent<Engine::Button>().OnClick().Add(player, [&player] { player.PlayPause(); });
    return player;
}

} // namespace

MediasContainer& MediaViews::Build(SceneObject& block, SceneObject& overlayParent) {
    auto& medias = block.AddComponent<MediasContainer>();
    medias.horizontalScrollSnap = &Carousel(block);
    medias.videoPlayerTemplate = VideoPage();
    medias.mediaImageTemplate = PicturePage();
    SceneObject& pending = RectTransform::CreateObject("PendingPages", &block);
    pending.SetActive(false);
    medias.pendingPages = &pending;
    medias.fullScreenGallery = &Gallery(overlayParent);
    medias.fullScreenVideoPlayer = &Player(overlayParent);
    return medias;
}

} // namespace AppScenes
