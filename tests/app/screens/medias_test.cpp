/*
 * Drives the wine sheet's media carousel, its full-screen gallery and its video player from wines
 * made in the tests. Pictures come either from the downloaded-asset cache, where they are there at
 * once, or from held requests that a test completes in the order it wants. The gallery follows the
 * carousel but leaves out the video page, so their page numbers differ by one when a video is
 * present. Video tests decode a real sample on another thread, so they step frames until a
 * condition holds rather than for a fixed count.
 */
#include "app/core/Static/DownloadedAssets.h"
#include "app/screens/Medias/DownloadableMediaImage.h"
#include "app/screens/Medias/GalleryFullScreen.h"
#include "app/screens/Medias/MediasContainer.h"
#include "app/screens/Medias/VideoContainer.h"
#include "app/screens/Medias/VideoPlayerFullScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/Sprite.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RawImage.h"
#include "tests/support/app/SheetFixture.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"
#include "tools/samplevideo/SampleVideo.h"

#include <chrono>
#include <thread>

using namespace Gui::Screen::MainScene;

namespace {

const std::string Media = "http://catalogue.test/media/wines/";

// The sheet's carousel, with pictures the tests make and a sample video served at Video.
class MediasTest : public Testing::SheetFixture {
protected:
    static constexpr const char* Video = "http://catalogue.test/media/videos/7.mp4";

    // The sheet is made by the base fixture, so its container already exists when this reference
    // is bound.
    MediasTest() : medias(*sheet->mediasContainer) {}

    // A distinct sprite for an address, as if downloaded before.
    std::shared_ptr<Engine::Sprite> Cache(const std::string& url) {
        // The placeholder is made from the address and the tests compare pointers, so each address
        // can be told from the others without looking at pixels.
        auto sprite = Engine::Sprite::FromTexture(Engine::Texture::Placeholder(url));
        Static::DownloadedAssets::AddSprite(url, sprite);
        return sprite;
    }
    // The sprite each carousel page shows, in page order; null for the video page.
    std::vector<const Engine::Sprite*> CarouselSprites() const {
        // Pointers are compared, not pictures: a page passes only if it shows the very sprite held
        // for its address.
        std::vector<const Engine::Sprite*> sprites;
        for (Engine::SceneObject* page : medias.horizontalScrollSnap->GetPages()) {
            auto* picture = page->GetComponent<DownloadableMediaImage>();
            sprites.push_back(picture ? picture->GetDownloadedSprite().get() : nullptr);
        }
        return sprites;
    }
    std::vector<const Engine::Sprite*> GallerySprites() const {
        std::vector<const Engine::Sprite*> sprites;
        for (Engine::SceneObject* page : Gallery().FullScreenGalleryScrollSnap->GetPages())
            sprites.push_back(page->GetComponent<FullscreenGalleryImage>()->image->GetSprite().get());
        return sprites;
    }
    GalleryFullScreen& Gallery() const {
        // Found by name under the sheet on each call, so nothing is kept here if the sheet's
        // objects change.
        return *sheet->GetSceneObject().Find("FullScreenGallery")->GetComponent<GalleryFullScreen>();
    }
    static std::string SampleVideoBytes() {
        // The sample is written once, on the first call, and kept for the later tests. Its bytes
        // are read before the temporary folder goes out of scope. If it cannot be written the
        // result is empty, and the tests that wait for a playable video then fail.
        static const std::string bytes = [] {
            Testing::TempFolder folder;
            Tools::SampleVideo::SampleVideoSpec spec{"Château des Essais", "Médoc", "Rouge"};
            spec.seconds = 1;
            if (!Tools::SampleVideo::SampleVideo::Write(spec, (folder / "v.mp4").string()))
                return std::string();
            return Testing::ReadFileBytes(folder / "v.mp4");
        }();
        return bytes;
    }
    // Steps frames until `done`, the video being decoded on its own thread; false after 20 s.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is in real time, because the decoder does not follow the frames stepped here.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            // Each turn moves the game time on by 40 ms, and the short sleep below gives the
            // decoding thread a chance to run.
            harness.Step(1, 1.0 / 25);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    MediasContainer& medias;
};

} // namespace

TEST_F(MediasTest, TheVideoComesFirstWithItsPlayIconAndATapOnAPictureOpensTheGalleryThere) {
    Respond(Video, {.body = SampleVideoBytes()});
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    // With the pictures cached beforehand, all pages are there when the sheet opens, and their
    // order is that of the wine's list.
    for (const char* name : {"a.png", "b.png", "c.png"}) sprites.push_back(Cache(Media + name));
    Open(MakeWine({{"images", R"(["media/wines/a.png", "media/wines/b.png", "media/wines/c.png"])"},
                   {"videos", R"(["media/videos/7.mp4"])"}}));

    EXPECT_TRUE(medias.hasVideoPlayer);
    // The null in front stands for the video page, which has no picture component.
    const std::vector<const Engine::Sprite*> expected{nullptr, sprites[0].get(), sprites[1].get(),
                                                      sprites[2].get()};
    EXPECT_EQ(CarouselSprites(), expected) << "the video, then the pictures in order";
    VideoContainer& video = *medias.videoContainer.Get();
    // The icons are only worth checking once the player is ready; the two frames after it let the
    // page catch up.
    ASSERT_TRUE(StepUntil([&] { return video.videoPlayer->IsPrepared(); }));
    harness.Step(2);
    EXPECT_TRUE(video.mediaPlayIcon->IsActiveSelf());
    EXPECT_FALSE(video.mediaLoaderImage->IsActiveSelf());
    EXPECT_EQ(video.videoPlayer->GetFrame(), 0) << "its first picture";

    // Picture 2 is at position 2 of the carousel, page 1 of the gallery.
    medias.horizontalScrollSnap->GetPages()[2]->GetComponent<Engine::Button>()->OnClick().Invoke();
    EXPECT_TRUE(Gallery().IsShown());
    EXPECT_EQ(Gallery().FullScreenGalleryScrollSnap->GetCurrentPage(), 1);
    EXPECT_EQ(Gallery().PaginationContainer->GetChildCount(), 3u) << "a dot a picture";
}

TEST_F(MediasTest, AnAddressInDoubleQuotesIsUsedWithoutThem) {
    // The sprite is stored under the bare address, so the page can show it only if the quotes are
    // taken off before the lookup.
    auto sprite = Cache(Media + "b.png");
    medias.Setup({"\"" + Media + "b.png\""}, "");
    EXPECT_EQ(CarouselSprites(), std::vector<const Engine::Sprite*>{sprite.get()});
}

TEST_F(MediasTest, PicturesJoinAsTheyArriveAndTheGalleryFollowsTheCarouselOrder) {
    // Held requests wait until the test completes them, which makes the order of arrival a choice
    // and not an accident.
    fake->SetHold(true);
    for (const char* name : {"1.png", "2.png", "3.png"}) Respond(Media + name, {.body = PngBytes()});
    // Two kinds of failure: one answer has an error status, the other arrives well but is not an
    // image.
    Respond(Media + "bad.png", {.status = 404, .body = "<html>introuvable</html>"});
    Respond(Media + "text.png", {.body = "<html>pas une image</html>"});
    Open(MakeWine({{"images", R"(["media/wines/1.png", "media/wines/bad.png", "media/wines/2.png",
                                  "media/wines/text.png", "media/wines/3.png"])"}}));
    // Looks up a waiting request by its address; the null returned for an unknown one is caught by
    // the assertion in the loop.
    auto inFlight = [&](const std::string& name) {
        for (const auto& request : fake->InFlight())
            if (request->GetUrl() == Media + name) return request;
        return std::shared_ptr<Engine::Net::WebRequest>();
    };
    // The wine lists 1, 2, 3 and the answers come as 3, 1, 2 with the failures in between. Each is
    // settled before the next, so pages join one by one and the carousel ends as 3, 1, 2.
    for (const char* name : {"3.png", "bad.png", "1.png", "text.png", "2.png"}) {
        auto request = inFlight(name);
        ASSERT_TRUE(request) << name;
        fake->Complete(*request);
        Settle(2);
    }
    const auto shown = CarouselSprites();
    ASSERT_EQ(shown.size(), 3u) << "the two failures are left out";
    EXPECT_FALSE(medias.hasVideoPlayer);
    auto sprite = [](const std::string& url) { return Static::DownloadedAssets::GetSprite(url).get(); };
    EXPECT_EQ(shown, (std::vector<const Engine::Sprite*>{sprite(Media + "3.png"), sprite(Media + "1.png"),
                                                         sprite(Media + "2.png")}));
    EXPECT_TRUE(harness.Log().Contains("[API] => Error Get Image"));

    // The gallery must take the order of the carousel as it now stands, not the wine's list, or a
    // tap would open the wrong picture.
    medias.DisplayFullScreenGallery(0);
    EXPECT_EQ(GallerySprites(), shown);
    EXPECT_EQ(Gallery().FullScreenGalleryScrollSnap->GetCurrentPage(), 0);
}

TEST_F(MediasTest, AnotherWineLeavesNoPageOfTheFirst) {
    fake->SetHold(true);
    Cache(Media + "a.png");
    Open(MakeWine({{"images", R"(["media/wines/a.png", "media/wines/slow.png"])"},
                   {"videos", R"(["media/videos/7.mp4"])"}}));
    // One page for the video and one for the cached picture; slow.png is still on its way and has
    // no page yet.
    ASSERT_EQ(medias.horizontalScrollSnap->GetPageCount(), 2);
    Cache(Media + "z.png");
    Open(MakeWine({{"id", "8"}, {"ean", R"("3000000000008")"}, {"images", R"(["media/wines/z.png"])"}}));
    // The first wine's picture now gets its answer, after the second wine was opened. Whatever is
    // still in flight is completed, and none of it may add a page to the new carousel.
    Respond(Media + "slow.png", {.body = PngBytes()});
    for (const auto& request : fake->InFlight()) fake->Complete(*request);
    Settle(4);
    EXPECT_EQ(CarouselSprites(), (std::vector<const Engine::Sprite*>{
                                     Static::DownloadedAssets::GetSprite(Media + "z.png").get()}));
    EXPECT_EQ(GallerySprites().size(), 1u);
    EXPECT_FALSE(medias.hasVideoPlayer);
}

TEST_F(MediasTest, TheStartEventComesOncePerPlayFromTheStart) {
    Respond(Video, {.body = SampleVideoBytes()});
    // Holds one ean for each start event, so its size is the number of starts.
    std::vector<std::string> starts;
    WineScreen::OnVideoPlaying().Add(*sheet, [&](std::string ean) { starts.push_back(ean); });
    // Without pictures or cover, the video is the only thing the carousel has to show.
    Open(MakeWine({{"images", "[]"}, {"cover", std::nullopt}, {"videos", R"(["media/videos/7.mp4"])"}}));
    VideoContainer& video = *medias.videoContainer.Get();
    Engine::Media::VideoPlayer& player = *video.videoPlayer;
    ASSERT_TRUE(StepUntil([&] { return player.IsPrepared(); }));
    VideoPlayerFullScreen& overlay = *video.fullScreenVideoPlayer.Get();

    video.Play();
    EXPECT_TRUE(overlay.IsShown()) << "it plays in full screen";
    EXPECT_EQ(starts, std::vector<std::string>{"3000000000007"});
    // Goes a little way past the first picture, so that the pause and resume below happen near the
    // start but not at it.
    ASSERT_TRUE(StepUntil([&] { return player.GetFrame() >= 2; }));
    overlay.PlayPause(); // pause
    EXPECT_TRUE(player.IsPaused());
    overlay.PlayPause(); // resume near the start
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(starts.size(), 1u) << "resuming is not a new start";
    // The sample lasts one second. At its end the player reports itself paused, the same state as
    // after a tap on pause, yet playing from there has to count as a new start.
    ASSERT_TRUE(StepUntil([&] { return player.IsPaused(); })) << "it plays to its end";
    EXPECT_TRUE(video.mediaPlayIcon->IsActiveSelf());
    video.Play();
    EXPECT_EQ(starts.size(), 2u) << "again from the end";

    // Leaving pauses the video and hands its texture back to the carousel page, which would
    // otherwise be left without a picture.
    overlay.FullScreenLeavButton->OnClick().Invoke();
    EXPECT_FALSE(overlay.IsShown());
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(video.mediaVideoRawImage->GetRenderTexture(), player.GetTargetTexture())
        << "back in the carousel";
    // The event outlives this test and the handler refers to the local `starts`, so it is taken
    // off before that goes.
    WineScreen::OnVideoPlaying().RemoveAll(*sheet);
}

TEST_F(MediasTest, AVideoThatCannotBeHadLeavesThePageWithoutItsPlayIcon) {
    Respond(Video, {.status = 404, .body = "<html>introuvable</html>"});
    Open(MakeWine({{"images", "[]"}, {"cover", std::nullopt}, {"videos", R"(["media/videos/7.mp4"])"}}));
    VideoContainer& video = *medias.videoContainer.Get();
    // A failed download never gets as far as prepared, so the wait is for the error text.
    ASSERT_TRUE(StepUntil([&] { return !video.videoPlayer->GetError().empty(); }));
    harness.Step(2);
    // With nothing to play, neither the play icon nor the loader may stay, or the page would
    // invite a tap or seem to load for ever.
    EXPECT_FALSE(video.mediaPlayIcon->IsActiveSelf());
    EXPECT_FALSE(video.mediaLoaderImage->IsActiveSelf());
    EXPECT_TRUE(harness.Log().Contains("Video: cannot download"));
}
