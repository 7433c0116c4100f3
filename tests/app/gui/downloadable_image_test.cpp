/*
 * Checks how pictures are fetched, shared, cached and shown, over a fake transport. A picture is
 * given an address with SetupAndDisplay, Settle lets the answers arrive, and the tests then
 * compare its state and sprite with the DownloadedAssets cache and count the requests sent. Where
 * timing matters, SetHold keeps requests in flight until the test completes them one by one. The
 * cache is static and shared by all pictures, so it is emptied around each test.
 */
#include "app/api/Managers/ApiManager.h"
#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/Loader/Base/Loader.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/app/CatalogueFixture.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using Engine::SceneObject;
using Engine::Net::FakeTransport;
using Gui::Components::DownloadableImage;
using State = DownloadableImage::DisplayState;

constexpr const char* BottleA = "http://media.test/a.png";
constexpr const char* BottleB = "http://media.test/b.png";

// Encodes a plain picture in memory, four bytes per pixel. The content is the same for all, so
// tests tell pictures apart by their size.
std::string Png(int width, int height = 1) {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4, 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            // Appends rather than assigns, so the result is whole however many pieces the encoder
            // hands over.
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

// Order matters here: scene is made from net, and canvas from scene.
struct DownloadableImageTest : ::testing::Test {
    Testing::CatalogueFixture net;
    Engine::Scene& scene = net.harness.EmptyScene("Main");
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");

    void SetUp() override {
        // The cache outlives the fixture. What an earlier test left in it would spare a download
        // and upset the request counts; TearDown clears it again for the tests that follow.
        Static::DownloadedAssets::Clear();
        scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        // A is 2 pixels wide and B is 3, so a sprite's width tells which one is shown.
        net.Respond(BottleA, {.body = Png(2)});
        net.Respond(BottleB, {.body = Png(3)});
    }
    void TearDown() override { Static::DownloadedAssets::Clear(); }

    // The Image is added first, and the tests read the result through GetImage(). The default box
    // of 100 by 100 is larger than the small test pictures, so they keep their own size.
    DownloadableImage& MakePicture(const char* name, Engine::Vector2 size = {100, 100}) {
        SceneObject& object = Engine::RectTransform::CreateObject(name, &canvas);
        Engine::RectTransform::Of(object)->SetSizeDelta(size);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<DownloadableImage>();
    }
    std::size_t SentTo(const std::string& url) const {
        std::size_t count = 0;
        // The comparison adds 1 for a match and 0 otherwise. Requests sent are counted whether or
        // not they were answered.
        for (const FakeTransport::SentRequest& sent : net.fake->Sent()) count += sent.url == url;
        return count;
    }
};

TEST_F(DownloadableImageTest, TheSameAddressTwiceIsDownloadedOnceAndTheSecondShowsTheCacheWithTheFade) {
    DownloadableImage& first = MakePicture("First");
    first.SetupAndDisplay(BottleA);
    EXPECT_EQ(first.GetDisplayState(), State::Downloading);
    net.Settle();
    ASSERT_EQ(first.GetDisplayState(), State::Loaded);
    ASSERT_NE(first.GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(first.GetImage()->GetSprite()->Size().x, 2);
    EXPECT_EQ(first.GetImage()->GetSprite(), Static::DownloadedAssets::GetSprite(BottleA));

    DownloadableImage& second = MakePicture("Second");
    second.SetupAndDisplay(BottleA);
    // Checked with no Settle in between: a cached picture must be loaded as soon as the call
    // returns.
    EXPECT_EQ(second.GetDisplayState(), State::Loaded);
    EXPECT_EQ(second.GetImage()->GetSprite(), first.GetImage()->GetSprite());
    // The fade starts from transparent even though the sprite is already there.
    EXPECT_FLOAT_EQ(second.GetImage()->GetAlpha(), 0);
    // Half of the fade should give an alpha near 0.5; the wide bounds allow for the length of a
    // frame.
    net.harness.Advance(DownloadableImage::FadeSeconds / 2);
    EXPECT_GT(second.GetImage()->GetAlpha(), 0.2f);
    EXPECT_LT(second.GetImage()->GetAlpha(), 0.8f);
    // One and a half fades in total by now, so the end is surely passed and alpha must stop at 1.
    net.harness.Advance(DownloadableImage::FadeSeconds);
    EXPECT_FLOAT_EQ(second.GetImage()->GetAlpha(), 1);
    EXPECT_EQ(SentTo(BottleA), 1u);
}

TEST_F(DownloadableImageTest, PicturesAskingForOneAddressAtOnceShareItsDownload) {
    // Held, so that all three pictures ask while the first request is still open.
    net.fake->SetHold(true);
    DownloadableImage& first = MakePicture("First");
    DownloadableImage& second = MakePicture("Second");
    DownloadableImage& gone = MakePicture("Gone");
    int successes = 0;
    for (DownloadableImage* picture : {&first, &second})
        picture->onSuccess = [&successes](Engine::Net::WebRequest&, const std::shared_ptr<Engine::Sprite>&) {
            ++successes;
        };
    for (DownloadableImage* picture : {&first, &second, &gone}) picture->SetupAndDisplay(BottleA);
    // One of the waiting pictures disappears before the answer; the other two must still get
    // theirs.
    Engine::Destroy(gone.GetSceneObject());
    net.Settle(1);
    // Three askers and one request. The test must stop on any other count, as InFlight()[0] is
    // used below.
    ASSERT_EQ(net.fake->InFlight().size(), 1u);
    EXPECT_EQ(second.GetDisplayState(), State::Downloading);

    net.fake->SetHold(false);
    net.fake->Complete(*net.fake->InFlight()[0]);
    net.Settle();
    EXPECT_EQ(SentTo(BottleA), 1u);
    for (DownloadableImage* picture : {&first, &second}) {
        EXPECT_EQ(picture->GetDisplayState(), State::Loaded) << picture->GetSceneObject().GetName();
        EXPECT_EQ(picture->GetImage()->GetSprite(), Static::DownloadedAssets::GetSprite(BottleA));
    }
    EXPECT_NE(Static::DownloadedAssets::GetSprite(BottleA), nullptr);
    // Each remaining picture is told once, although only one answer came in.
    EXPECT_EQ(successes, 2);
}

TEST_F(DownloadableImageTest, ASharedDownloadThatFailsTellsEveryoneAndTheNextAskTriesAgain) {
    const std::string url = "http://media.test/missing.png";
    net.Respond(url, {.status = 404, .body = "missing"});
    DownloadableImage& first = MakePicture("First");
    DownloadableImage& second = MakePicture("Second");
    int failures = 0;
    for (DownloadableImage* picture : {&first, &second}) {
        picture->onFailed = [&failures](Engine::Net::WebRequest&) { ++failures; };
        picture->SetupAndDisplay(url);
    }
    net.Settle();
    EXPECT_EQ(SentTo(url), 1u);
    // One failed request reaches both waiting pictures, not just the one that started it.
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(second.GetDisplayState(), State::Error);

    net.Respond(url, {.body = Png(4)});
    // A failure must not be remembered: the same address is asked again, which makes the second
    // request, and now gets the new answer.
    second.SetupAndDisplay(url);
    net.Settle();
    EXPECT_EQ(SentTo(url), 2u);
    EXPECT_EQ(second.GetDisplayState(), State::Loaded);
}

// A 40 x 80 bottle is held at the size of its box; a larger box fetches it again and the larger copy serves
// both, a box that is not laid out yet wants the whole picture.
TEST_F(DownloadableImageTest, APictureIsDecodedToFitItsBoxAndALargerBoxFetchesItAgain) {
    constexpr const char* Tall = "http://media.test/tall.png";
    net.Respond(Tall, {.body = Png(40, 80)});
    struct Case {
        const char* name;
        Engine::Vector2 box;
        Engine::Vector2 held;
        // Total requests since the start of the test, not per row. The rows build on each other
        // through the cache, so their order matters.
        std::size_t fetched;
    };
    // The picture keeps its proportions and the tighter side decides. For a box of 10 by 10 the
    // scale is the smaller of 10/40 and 10/80, giving 5 by 10; for 20 by 30 it is 30/80, giving 15
    // by 30. The 8 by 8 box needs only 4 by 8, which the held copy covers, so nothing is fetched.
    // A box of size zero gives no limit, so the full 40 by 80 is fetched.
    const Case cases[] = {
        {"thumbnail", {10, 10}, {5, 10}, 1},
        {"same box again", {10, 10}, {5, 10}, 1},
        {"larger box", {20, 30}, {15, 30}, 2},
        {"smaller box uses the larger copy", {8, 8}, {15, 30}, 2},
        {"not laid out: whole picture", {0, 0}, {40, 80}, 3},
        {"whole picture serves any box", {30, 30}, {40, 80}, 3},
    };
    for (const Case& c : cases) {
        DownloadableImage& picture = MakePicture(c.name, c.box);
        picture.SetupAndDisplay(Tall);
        net.Settle();
        ASSERT_NE(picture.GetImage()->GetSprite(), nullptr) << c.name;
        // Read from the texture, as this is about the pixels held in memory.
        EXPECT_EQ(picture.GetImage()->GetSprite()->GetTexture()->Width(), c.held.x) << c.name;
        EXPECT_EQ(picture.GetImage()->GetSprite()->GetTexture()->Height(), c.held.y) << c.name;
        EXPECT_EQ(SentTo(Tall), c.fetched) << c.name;
    }
}

TEST_F(DownloadableImageTest, ALateAnswerIsCachedButNotShown) {
    net.fake->SetHold(true);
    DownloadableImage& picture = MakePicture("Picture");
    int successes = 0;
    picture.onSuccess = [&successes](Engine::Net::WebRequest&, const std::shared_ptr<Engine::Sprite>&) {
        ++successes;
    };
    picture.SetupAndDisplay(BottleA);
    // The second address replaces the first while the first is still under way; both requests stay
    // open.
    picture.SetupAndDisplay(BottleB);
    // A copy of the list, so that the indexes still hold after the first request is completed.
    const auto inFlight = net.fake->InFlight();
    ASSERT_EQ(inFlight.size(), 2u);

    net.fake->Complete(*inFlight[0]);
    net.Settle();
    ASSERT_NE(Static::DownloadedAssets::GetSprite(BottleA), nullptr);
    // The answer for A goes into the cache, but the picture now wants B: no sprite, no callback,
    // and the state stays Downloading.
    EXPECT_EQ(picture.GetImage()->GetSprite(), nullptr);
    EXPECT_EQ(picture.GetDisplayState(), State::Downloading);
    EXPECT_EQ(successes, 0);

    net.fake->Complete(*inFlight[1]);
    net.Settle();
    EXPECT_EQ(picture.GetImage()->GetSprite(), Static::DownloadedAssets::GetSprite(BottleB));
    EXPECT_EQ(picture.GetDisplayState(), State::Loaded);
    EXPECT_EQ(successes, 1);
}

TEST_F(DownloadableImageTest, APictureArrivingAfterItsComponentIsGoneStillFillsTheCache) {
    net.fake->SetHold(true);
    DownloadableImage& picture = MakePicture("Picture");
    picture.SetupAndDisplay(BottleA);
    // The component is gone before the answer, which must still be stored for later askers.
    Engine::Destroy(picture.GetSceneObject());
    net.Settle(1);
    for (const auto& request : net.fake->InFlight()) net.fake->Complete(*request);
    net.Settle();
    EXPECT_NE(Static::DownloadedAssets::GetSprite(BottleA), nullptr);
}

TEST_F(DownloadableImageTest, AFailedDownloadShowsNothingLogsAndTellsTheOwner) {
    struct Case {
        const char* name;
        FakeTransport::Response response;
    };
    // Three ways to fail: an error status, no connection, and an answer that arrives but cannot be
    // decoded as a picture. All must end in the same state.
    const Case cases[] = {
        {"not found", {.status = 404, .body = "missing"}},
        {"network", FakeTransport::Failure(Engine::Net::NetworkError::NoConnection)},
        {"not a picture", {.body = "<html>"}},
    };
    for (const Case& c : cases) {
        // A separate address per row, so that no row meets the result of another.
        const std::string url = std::string("http://media.test/") + c.name;
        net.Respond(url, c.response);
        DownloadableImage& picture = MakePicture(c.name);
        SceneObject& spinner = Engine::RectTransform::CreateObject("Spinner", &picture.GetSceneObject());
        picture.loader = &spinner.AddComponent<Gui::Components::Loader::Base::Loader>();
        int failures = 0;
        picture.onFailed = [&failures](Engine::Net::WebRequest&) { ++failures; };
        picture.SetupAndDisplay(url);
        net.Settle();
        EXPECT_EQ(picture.GetDisplayState(), State::Error) << c.name;
        EXPECT_EQ(picture.GetImage()->GetSprite(), nullptr) << c.name;
        EXPECT_EQ(failures, 1) << c.name;
        // The loader must be switched off after a failure as well, or it would stay on screen with
        // nothing coming.
        EXPECT_FALSE(spinner.IsActiveSelf()) << c.name;
        // Nothing is cached for a failed address.
        EXPECT_EQ(Static::DownloadedAssets::GetSprite(url), nullptr) << c.name;
    }
    EXPECT_TRUE(net.harness.Log().Contains("[API] => Error Get Image : ", Engine::LogLevel::Error));
}

TEST_F(DownloadableImageTest, AGivenPictureIsShownAsLoadedAndClearShowsNothing) {
    DownloadableImage& picture = MakePicture("Picture");
    // 4 by 4 pixels of 4 bytes make the 64 bytes given.
    auto texture = Engine::Texture::Create("label", 4, 4, std::vector<std::uint8_t>(64, 255));
    const auto sprite = Engine::Sprite::FromTexture(texture);
    picture.SetSprite(sprite);
    EXPECT_EQ(picture.GetImage()->GetSprite(), sprite);
    // No address is involved, yet the state must be the same as after a download.
    EXPECT_EQ(picture.GetDisplayState(), State::Loaded);
    picture.Clear();
    EXPECT_EQ(picture.GetImage()->GetSprite(), nullptr);
}

} // namespace
