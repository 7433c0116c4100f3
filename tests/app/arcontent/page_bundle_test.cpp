/*
 * Drives a page target from being found to having its content in the scene, with a scripted
 * transport in place of the storage. A find asks for the bundle's metadata, which gives the
 * version and the download address, then for the bundle, whose templates become children of the
 * target. Stored and Serve set these two replies and must run before the find that uses them. The
 * base fixture's host records loading, progress, errors, background and taps, which is where most
 * results are read. The later tests go on from placed content to taps and to the video.
 */
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/arcontent/Video/VideoPlayerHandler.h"
#include "app/core/Static/AppData.h"
#include "backend/catalogue/SampleBundle.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/arcontent/ArContentFixture.h"
#include "tests/engine/bundles/BundleFixture.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/engine/UiBuilder.h"
#include "tools/samplevideo/SampleVideo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using ArContent::AssetBundleLoaderHandler;
using ArContent::TargetEvents;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;

constexpr const char* Ean = "3401234567890";
// The replies are registered under these exact addresses, so they must equal what the loader makes
// from the FileStorageUrl and CloudStorageRoot given in SetUp. A change to either setting needs
// the same change here.
constexpr const char* MetaUrl = "http://files.test/files/meta/zev21/AssetBundles21/Android/ZEV21_page12";
constexpr const char* DataUrl = "http://files.test/files/data/zev21/AssetBundles21/Android/ZEV21_page12";
// Where the sample content's screen and bottle are seen from the fixture's camera (1080 x 1920, y up).
constexpr Engine::Vector2 ScreenAt{540, 1396}, BottleAt{238, 354};

TEST(AssetBundleLoaderHandlerNames, ThePageNameGivesTheBundleName) {
    // The mark "_p01" is cut out wherever it stands and in either case, while the rest keeps its
    // own case. It is not tied to the end of the name: "page12_p012" loses "_p01" and keeps the
    // last 2, which gives "page122".
    const std::pair<const char*, const char*> cases[] = {
        {"page12_p01", "ZEV21_page12"}, {"Page12_P01", "ZEV21_Page12"},   {"page12", "ZEV21_page12"},
        {"a_p01_b_P01", "ZEV21_a_b"},   {"page12_p012", "ZEV21_page122"},
    };
    for (const auto& [target, bundle] : cases)
        EXPECT_EQ(AssetBundleLoaderHandler::BundleNameOf(target), bundle);
}

// The page "page12_p01" of a dataset, its bundle served by a scripted storage with a short clip made once.
struct PageBundleTest : Testing::ArContentFixture {
    Testing::TempFolder folder;
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    TargetEvents* events = nullptr;
    AssetBundleLoaderHandler* handler = nullptr;

    static const std::string& Clip() {
        // Writing a video is slow next to the rest of a test, so the static keeps one copy of the
        // bytes for the whole process. They are read into the string before the local folder goes
        // out of scope, so nothing depends on the file afterwards.
        static const std::string clip = [] {
            Testing::TempFolder where;
            Tools::SampleVideo::SampleVideoSpec spec{"Domaine des Essais", "Côtes de Test", "Rouge"};
            spec.seconds = 2;
            spec.withSound = false;
            const auto path = (where / "clip.mp4").string();
            EXPECT_TRUE(Tools::SampleVideo::SampleVideo::Write(spec, path));
            return Testing::ReadFileBytes(path);
        }();
        return clip;
    }

    // The data folder, the transport, the bundle cache, the settings and both replies are in place
    // before the scene is built, so the components never meet a half-prepared runtime. The step at
    // the end gives them a first frame before a test raises tracking events.
    void SetUp() override {
        Engine::Application::Settings app;
        app.dataDir = folder.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        auto& requests = harness.GetRuntime().Service<Engine::Net::WebRequests>();
        requests.SetTransport(transport);
        // The cache lies in this test's own folder, so a bundle kept by one test cannot answer for
        // another.
        Engine::Bundles::ContentBundles::Install(requests, folder / "bundles");
        Static::AppSettings settings;
        settings.FileStorageUrl = "http://files.test/files/";
        settings.CloudStorageRoot = "zev21";
        Static::AppData::SetSettings(settings);
        Stored(0);
        Serve(Backend::SampleBundle::Build("ZEV21_page12", Ean, Clip()).Value());
        ArContentFixture::SetUp();
        harness.BuildScene("Targets", [this](Engine::Scene&) {
            Engine::SceneObject::Create("AssetBundleManager")
                .AddComponent<AssetBundles::AssetBundleManager>();
            Engine::SceneObject& target = Engine::SceneObject::Create("page12_p01");
            events = &target.AddComponent<TargetEvents>();
            handler = &target.AddComponent<AssetBundleLoaderHandler>();
        });
        harness.Step();
    }
    // The settings are static, so without this the scripted address would stay set for tests
    // outside this fixture.
    void TearDown() override { Static::AppData::SetSettings({}); }

    // Sets the metadata reply in place of the one before. The version travels as text in
    // cacheControl: Stored(3) gives "cacheControl": "3". The download address stays the same for
    // every version, so only this number tells a new bundle from an old one.
    void Stored(int version) {
        transport->Respond(
            HttpMethod::Get, MetaUrl,
            {.body = R"({"name": "ZEV21_page12", "path": "zev21/AssetBundles21/Android/ZEV21_page12",
                                       "cacheControl": ")" +
                     std::to_string(version) + R"(", "downloadUrl": ")" + DataUrl + R"("})"});
    }
    void Serve(std::string bundle) {
        transport->Respond(HttpMethod::Get, DataUrl, {.body = std::move(bundle)});
    }
    // Counts the requests for the bundle itself by adding 1 for each matching address; requests
    // for the metadata are left out.
    std::size_t Downloads() const {
        std::size_t count = 0;
        for (const auto& sent : transport->Sent()) count += sent.url == DataUrl;
        return count;
    }
    Engine::SceneObject& Target() const { return events->GetSceneObject(); }
    // Several frames are run because the metadata, the bundle and the placing of its content
    // follow one another.
    void Find() {
        events->OnTrackingFound();
        harness.Step(10);
    }
    // Steps frames until `done` holds: the clip is decoded on the player's worker. False after 20 s.
    bool StepUntil(const std::function<bool()>& done) {
        // The limit is taken from the real clock, since the decoding runs on a thread that does
        // not follow the harness's frames.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            harness.Step(1, 1.0 / 25);
            // The short sleep gives the worker time to decode; without it the loop would spin
            // through frames faster than pictures can be made.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Gives null while no content with a player has been placed, so callers check it before use.
    Engine::Media::VideoPlayer* Player() const {
        auto players = Target().GetComponentsInChildren<Engine::Media::VideoPlayer>(true);
        return players.empty() ? nullptr : players.front();
    }
};

TEST_F(PageBundleTest, TheFirstFindPlacesTheContentOnceAndLaterFindsOnlyShowIt) {
    // Holding the replies keeps the load open, so that the page can be lost and found again in the
    // middle of it.
    transport->SetHold(true);
    events->OnTrackingFound();
    harness.Step(3);
    EXPECT_TRUE(host->loading);
    events->OnTrackingLost();
    events->OnTrackingFound();
    harness.Step(3);
    transport->SetHold(false);
    // Requests sent during the hold are completed by hand. What the handler asks for after them is
    // answered in the usual way, as the hold is already off.
    for (const auto& request : transport->InFlight()) transport->Complete(*request);
    harness.Step(10);
    EXPECT_EQ(Downloads(), 1u) << "a find during the request asks nothing more";
    EXPECT_FALSE(host->loading);
    EXPECT_TRUE(host->errors.empty());
    // This one is an ASSERT because the lines below take child 0, which must exist.
    ASSERT_EQ(Target().GetChildCount(), 1u);
    Engine::SceneObject& content = Target().GetChild(0);
    EXPECT_FLOAT_EQ(content.GetTransform().GetLocalScale().x, AssetBundleLoaderHandler::ContentScale);
    EXPECT_EQ(handler->currentContent.Get(), &content);
    ASSERT_FALSE(host->progress.empty());
    EXPECT_EQ(host->progress.back(), 100);

    // All requests are counted here, not just downloads: a later find must not even ask for the
    // metadata again.
    const std::size_t requests = transport->Sent().size();
    events->OnTrackingLost();
    Find();
    EXPECT_EQ(transport->Sent().size(), requests) << "no request once the content is there";
    EXPECT_EQ(Target().GetChildCount(), 1u);
    // A found page turns the background off, so the last value recorded after this find is false.
    EXPECT_EQ(host->background.back(), false);
}

TEST_F(PageBundleTest, ContentThatComesWhileThePageIsLostStaysHiddenUntilFound) {
    transport->SetHold(true);
    events->OnTrackingFound();
    harness.Step(3);
    events->OnTrackingLost();
    transport->SetHold(false);
    for (const auto& request : transport->InFlight()) transport->Complete(*request);
    harness.Step(10);
    ASSERT_EQ(Target().GetChildCount(), 1u);
    // The renderers are collected while the page is lost and the same pointers are read again
    // after the find. This shows that the content already placed is switched on, not replaced by a
    // new copy.
    const auto renderers = Target().GetComponentsInChildren<Engine::MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (auto* renderer : renderers) EXPECT_FALSE(renderer->IsEnabled());
    Find();
    for (auto* renderer : renderers) EXPECT_TRUE(renderer->IsEnabled());
}

TEST_F(PageBundleTest, ProgressIsShownInWholePercents) {
    // The fraction is cut, not rounded: 0.456 gives 45 where rounding would give 46, and 0.999
    // stays at 99, so 100 is shown only when the load is complete.
    for (const auto& [fraction, percent] : {std::pair{0.456f, 45}, {0.0f, 0}, {0.999f, 99}, {1.0f, 100}}) {
        handler->OnProgress(fraction);
        EXPECT_EQ(host->progress.back(), percent) << fraction;
    }
}

TEST_F(PageBundleTest, AFailedBundleLeavesThePageEmptyAndTheNextFindTriesAgain) {
    // Only the bundle's reply is replaced. The metadata still answers, so the failure comes at the
    // second request.
    transport->Respond(HttpMethod::Get, DataUrl, {.status = 500});
    Find();
    EXPECT_EQ(host->errors, (std::vector<std::string>{"impossible de charger le contenu  de la page"}));
    EXPECT_FALSE(host->loading);
    EXPECT_EQ(Target().GetChildCount(), 0u);
    EXPECT_TRUE(harness.Log().Contains("Faild To Load Asset bundle !"));
    EXPECT_FALSE(handler->dowloading);
    // The progress stops with the request: its last report, within a sampling period, is 100, which clears
    // the text, and nothing moves it afterwards.
    harness.Advance(0.2);
    ASSERT_FALSE(host->progress.empty());
    EXPECT_EQ(host->progress.back(), 100);
    const std::size_t shown = host->progress.size();
    harness.Advance(1);
    EXPECT_EQ(host->progress.size(), shown);

    // The stored version is still 0, so the second download counted below also shows that the
    // failed reply was not kept as that version's bundle. The bundle is built without a clip, as
    // this test needs no video.
    Serve(Backend::SampleBundle::Build("ZEV21_page12", Ean).Value());
    events->OnTrackingLost();
    Find();
    EXPECT_EQ(Downloads(), 2u);
    EXPECT_EQ(Target().GetChildCount(), 1u);
}

TEST_F(PageBundleTest, ABundleWithoutTemplatesIsAnError) {
    // The zip and its manifest can be read, but the manifest lists no template. The user sees the
    // same message as for a failed download; only the log tells the two apart.
    Serve(Testing::BundleFixture::Pack({{"manifest.json", R"({"format": 1, "name": "ZEV21_page12"})"}}));
    Find();
    EXPECT_EQ(host->errors, (std::vector<std::string>{"impossible de charger le contenu  de la page"}));
    EXPECT_TRUE(harness.Log().Contains("Impossible to load asset bundle"));
    EXPECT_EQ(Target().GetChildCount(), 0u);
    EXPECT_FALSE(host->loading);
}

TEST_F(PageBundleTest, BadBundlesGiveAClearErrorOrAPlaceholderNeverACrash) {
    using Testing::BundleFixture;
    // Starts from a complete good bundle and replaces one file, so each case has a single thing
    // wrong with it.
    const auto with = [](const std::string& path, const std::string& bytes) {
        auto files = BundleFixture::GoodFiles();
        files[path] = bytes;
        return BundleFixture::Pack(files);
    };
    struct Case {
        const char* what;
        std::string bundle;
        const char* error; // what the log says
        bool placed;       // the content stands, a placeholder in the place of what was bad
    };
    // The first two cases are refused as a whole: the archive cannot be read, or a path leads out
    // of it. In the other four a single model or texture is bad, which is logged while the content
    // is still placed.
    const Case cases[] = {
        {"not a zip", "PK\x03\x04 not really", "not a zip", false},
        {"a path escaping the bundle",
         BundleFixture::Pack({{"manifest.json", BundleFixture::Manifest("../../models/quad.glb")}}),
         "not a path inside the bundle", false},
        {"a manifest naming a missing file",
         with("manifest.json", BundleFixture::Manifest("models/none.glb")),
         "model \"quad\": the bundle has no file", true},
        {"broken glTF buffers", with("models/quad.glb", BundleFixture::TruncatedGlb()), "model \"quad\"",
         true},
        {"a texture of 0 bytes", with("textures/pic.png", ""), "texture \"pic\"", true},
        {"a texture of a huge size", with("textures/pic.png", BundleFixture::HugePng()), "texture \"pic\"",
         true},
    };
    int version = 0;
    for (const Case& c : cases) {
        // A new version each time, so that the engine's cache does not answer with the one before.
        Stored(++version);
        Serve(c.bundle);
        // The host and the log keep everything since the start, so both are emptied; otherwise an
        // error from an earlier case could satisfy this one.
        host->errors.clear();
        harness.Log().Clear();
        Find();
        EXPECT_TRUE(harness.Log().Contains(c.error)) << c.what;
        EXPECT_FALSE(host->loading) << c.what;
        EXPECT_FALSE(handler->dowloading) << c.what;
        if (c.placed) {
            EXPECT_TRUE(host->errors.empty()) << c.what;
            ASSERT_EQ(Target().GetChildCount(), 2u) << c.what << ": both templates of the bundle";
            // The bad model or texture still leaves a renderer for its template, so the count is
            // two, as for a good bundle.
            EXPECT_EQ(Target().GetComponentsInChildren<Engine::MeshRenderer>(true).size(), 2u) << c.what;
        } else {
            EXPECT_EQ(host->errors,
                      (std::vector<std::string>{"impossible de charger le contenu  de la page"}))
                << c.what;
            EXPECT_EQ(Target().GetChildCount(), 0u) << c.what;
        }
        events->OnTrackingLost();
        // Destroy takes effect with the next frame, so the child count stays the same during the
        // loop and each index meets its own child. The step then removes them, and the empty page
        // makes the next find load again.
        for (std::size_t i = 0; i < Target().GetChildCount(); ++i) Engine::Destroy(Target().GetChild(i));
        harness.Step();
    }
}

TEST_F(PageBundleTest, ATapOnTheBottlePassesItToTheScanner) {
    Find();
    ui.ClickAt(BottleAt);
    // The host receives the name of the tapped object, which carries the EAN in its middle, and
    // not the EAN alone.
    EXPECT_EQ(host->tappedObjects, (std::vector<std::string>{std::string("SM_") + Ean + "_bouteille"}));
}

TEST_F(PageBundleTest, ATapOnTheBottleThroughAUiElementIsIgnored) {
    Find();
    Engine::SceneObject& canvas = CoverTheScreen();
    ui.ClickAt(BottleAt);
    EXPECT_TRUE(host->tappedObjects.empty());
    // The element gone, the same tap reaches the bottle.
    Engine::Destroy(canvas);
    // The canvas goes away only with the next frame; a tap before this step would still meet it.
    harness.Step();
    ui.ClickAt(BottleAt);
    EXPECT_EQ(host->tappedObjects.size(), 1u);
}

TEST_F(PageBundleTest, TheVideoPlaysWhileThePageIsTrackedAndATapTogglesIt) {
    Find();
    Engine::Media::VideoPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    auto* video = player->GetComponent<VideoPlayerHandler>();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->playButton, nullptr);
    // Placing the content does not start the picture at once: the player first has to prepare the
    // clip on its worker, hence the wait in real time.
    ASSERT_TRUE(StepUntil([&] { return player->IsPlaying(); })) << player->GetError();
    EXPECT_FALSE(video->playButton->IsActiveSelf());

    // Lost: paused, with no play symbol; a tap on the screen then resumes it.
    events->OnTrackingLost();
    harness.Step();
    EXPECT_FALSE(player->IsPlaying());
    // The play symbol tells of a pause made by a tap. A pause caused by losing the page does not
    // show it, so it is checked apart from the playing state.
    EXPECT_FALSE(video->playButton->IsActiveSelf());
    Find();
    EXPECT_TRUE(player->IsPlaying()) << "found again, it plays";
    ui.ClickAt(ScreenAt);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(video->playButton->IsActiveSelf());
    ui.ClickAt(ScreenAt);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(video->playButton->IsActiveSelf());

    // Through a UI panel that covers the screen, a tap does nothing.
    Engine::SceneObject& canvas = Testing::MakeCanvas(Target().GetScene(), "Sheet", 5);
    Testing::MakeImageBox(canvas, "Panel", {0, 0, 1080, 1920});
    harness.Step();
    ui.ClickAt(ScreenAt);
    // The video was playing before this tap, so a toggle that got through the panel would show up
    // as a pause.
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(PageBundleTest, ATapBeforeTheVideoIsPreparedDoesNothing) {
    Find();
    Engine::Media::VideoPlayer* player = Player();
    ASSERT_NE(player, nullptr);
    auto* video = player->GetComponent<VideoPlayerHandler>();
    // The screen not yet prepared: a handler of its own on a player that was never asked to prepare.
    Engine::SceneObject& other = Engine::SceneObject::Create("Other");
    auto& idle = other.AddComponent<Engine::Media::VideoPlayer>();
    auto& otherHandler = other.AddComponent<VideoPlayerHandler>();
    otherHandler.videoPlayer = &idle;
    harness.Step();
    // With an unprepared player the call returns without starting it and without asking it to
    // prepare, so both states below stay false.
    otherHandler.ChangeVideoPlayerState();
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_FALSE(idle.IsPrepared());

    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    // The page is tracked, so the prepared video is already playing. The first call pauses it and
    // the second resumes it.
    video->ChangeVideoPlayerState();
    video->ChangeVideoPlayerState();
    EXPECT_EQ(player->IsPlaying(), true) << "two toggles leave it as it was";
}

} // namespace
