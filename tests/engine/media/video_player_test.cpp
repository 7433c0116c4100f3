/*
 * Drives a video player through preparing, playing, pausing, looping and failing, with the sample
 * file and frame stepping of the fixture. Decoding goes on outside the test's thread, so a test
 * asks for something, steps until its effect shows, and only then checks state. Counters and lists
 * filled by the player's events tell how often something happened; a few extra frames afterwards
 * give an unwanted repeat time to appear. Web addresses are answered by a fake transport holding
 * prepared responses.
 */
#include "engine/core/Log.h"
#include "engine/image/RenderTexture.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "tests/engine/media/VideoFixture.h"
#include "tests/support/engine/FileBytes.h"

#include <fstream>

using Engine::Media::VideoPlayer;

namespace {

struct Rgb {
    int r, g, b;
};

// Red is in the top byte, then green and blue; the lowest byte is left out. A pixel 0x6C1935FF
// gives 108, 25, 53.
Rgb At(const Engine::FrameFeed& feed, int x, int y) {
    const std::uint32_t p = feed.PixelAt(x, y);
    return {int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF)};
}

// Coded pictures come back close to what was drawn, not equal.
void ExpectNear(Rgb actual, Rgb expected, const char* where) {
    // A distance of 16 on each channel is allowed: an expected 108 accepts 92 to 124.
    EXPECT_NEAR(actual.r, expected.r, 16) << where;
    EXPECT_NEAR(actual.g, expected.g, 16) << where;
    EXPECT_NEAR(actual.b, expected.b, 16) << where;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a player opens it. Binary mode keeps newline bytes in media data unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

TEST_F(VideoFixture, PreparingShowsTheFirstPictureAndTellsOnce) {
    int prepared = 0;
    player->onPrepared.Add([&] { ++prepared; });
    auto texture = std::make_shared<Engine::RenderTexture>("video", 480, 270);
    player->SetTargetTexture(texture);
    player->SetUrl(SamplePath());
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    // More frames after the player is ready, so that a second onPrepared would be counted.
    harness.Step(3);

    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->GetFrame(), 0);
    // 25 pictures a second for 3 seconds make 75.
    EXPECT_EQ(player->GetFrameCount(), Fps * Seconds);
    EXPECT_NEAR(player->GetLength(), Seconds, 0.1);
    EXPECT_FALSE(player->IsPlaying());
    // The target texture shares the player's feed, the same object and not a copy of its pictures.
    EXPECT_EQ(texture->GetFeed(), player->GetFeed());
    const Engine::FrameFeed& feed = *player->GetFeed();
    ASSERT_EQ(feed.Width(), 854);
    ASSERT_EQ(feed.Height(), 480);
    // The burgundy background at the top right, and the gold capsule (lit in its middle) on the bottle's
    // neck.
    ExpectNear(At(feed, 840, 10), {108, 25, 53}, "background");
    ExpectNear(At(feed, 239, 60), {221, 178, 43}, "capsule");
    EXPECT_GT(At(feed, 239, 300).r, 0);
}

TEST_F(VideoFixture, PlayingShowsEveryPictureInTurnAndEndsOnce) {
    int ends = 0;
    std::vector<long long> shown;
    // Set before playing, since the list below relies on an event for the pictures shown, starting
    // with picture 0.
    player->sendFrameReadyEvents = true;
    player->onFrameReady.Add([&](long long index) { shown.push_back(index); });
    player->onLoopPointReached.Add([&] { ++ends; });
    player->SetUrl(SamplePath());
    player->Play(); // not prepared yet: prepares
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    // The first Play only led to preparing; it is not remembered as a wish to play, so a second
    // call is needed.
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }));
    harness.Step(10);

    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    // Pictures are numbered from 0, so the last of 75 is 74, and it stays current after the end.
    EXPECT_EQ(player->GetFrame(), Fps * Seconds - 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.front(), 0);
    EXPECT_EQ(shown.back(), Fps * Seconds - 1);

    // Playing again after the end starts over from the first picture.
    shown.clear();
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown.front(), 0);
}

TEST_F(VideoFixture, PauseHoldsThePictureAndStopGoesBackToTheStart) {
    player->SetUrl(SamplePath());
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->GetFrame() >= 20; }));
    player->Pause();
    const long long held = player->GetFrame();
    // The version tells whether the feed received a new picture, which the frame number alone
    // would not show.
    const std::uint64_t version = player->GetFeed()->Version();
    // 50 frames of 1/25 s are two seconds of video time, enough to move far ahead if the pause did
    // not hold.
    harness.Step(50, 1.0 / Fps);
    EXPECT_EQ(player->GetFrame(), held);
    EXPECT_EQ(player->GetFeed()->Version(), version);
    EXPECT_TRUE(player->IsPaused());

    player->StepForward();
    // The next picture may need decoding first, so the step is awaited rather than checked at
    // once.
    ASSERT_TRUE(StepUntil([&] { return player->GetFrame() == held + 1; }));

    player->Stop();
    // Stop brings back picture 0 and leaves the player paused, not playing.
    ASSERT_TRUE(StepUntil([&] { return player->GetFrame() == 0; }));
    EXPECT_TRUE(player->IsPaused());
}

TEST_F(VideoFixture, LoopingStartsOverAtTheEnd) {
    int ends = 0;
    player->isLooping = true;
    player->onLoopPointReached.Add([&] { ++ends; });
    player->SetUrl(SamplePath());
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    // The upper bound proves the restart: just before the end the number is near 74, so a value
    // from 5 to 19 is reached only after going back to the start.
    ASSERT_TRUE(StepUntil([&] { return player->GetFrame() >= 5 && player->GetFrame() < 20; }));
    EXPECT_TRUE(player->IsPlaying());
}

// Inputs that are not a playable video fail with an error event and log, and leave the player usable.
struct BadVideo {
    const char* name;
    // A function and not a fixed string, because the files must be written in a folder that exists
    // only while the test runs.
    std::function<std::string(const Testing::TempFolder&)> url; // writes what it needs
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadVideoTest : public VideoFixture, public ::testing::WithParamInterface<BadVideo> {};

TEST_P(BadVideoTest, FailsWithAnError) {
    auto fake = std::make_shared<Engine::Net::FakeTransport>();
    harness.GetRuntime().Service<Engine::Net::WebRequests>().SetTransport(fake);
    fake->Respond(Engine::Net::HttpMethod::Get, "http://127.0.0.1/missing.mp4",
                  {.status = 404, .body = "<html>Not found</html>"});
    fake->Respond(Engine::Net::HttpMethod::Get, "http://127.0.0.1/page.mp4",
                  {.body = "<!doctype html><html><body>Bienvenue</body></html>"});
    fake->Respond(Engine::Net::HttpMethod::Get, "http://127.0.0.1/down.mp4",
                  Engine::Net::FakeTransport::Failure(Engine::Net::NetworkError::NoConnection));
    // The first 600 bytes of a real video: the right kind of file, but too little of it to
    // prepare.
    fake->Respond(Engine::Net::HttpMethod::Get, "http://127.0.0.1/cut.mp4",
                  {.body = Testing::ReadFileBytes(SamplePath()).substr(0, 600)});
    // Lives until the end of the test, so the file written by the case is still there while the
    // player reads it.
    Testing::TempFolder folder;
    std::vector<std::string> errors;
    player->onError.Add([&](std::string error) { errors.push_back(error); });
    player->SetUrl(GetParam().url(folder));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return !errors.empty(); }));
    // Further frames must not report the same failure again.
    harness.Step(5);

    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->GetError().empty());
    // -1 means that no picture is shown, as 0 is already the first picture.
    EXPECT_EQ(player->GetFrame(), -1);
    EXPECT_TRUE(harness.Log().Contains("Video: "));

    // The same player then plays a good file.
    player->SetUrl(SamplePath());
    player->Prepare();
    EXPECT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadVideoTest,
    ::testing::Values(
        BadVideo{"MissingFile", [](const Testing::TempFolder& f) { return (f / "none.mp4").string(); }},
        BadVideo{"TextFile",
                 [](const Testing::TempFolder& f) {
                     // The name ends in .mp4, so the refusal has to come from the content and not
                     // from the extension.
                     WriteFile(f / "notes.mp4", "Ceci n’est pas une vidéo.\n");
                     return (f / "notes.mp4").string();
                 }},
        BadVideo{"PictureFile",
                 [](const Testing::TempFolder& f) {
                     // A readable still picture is refused too: being an image is not enough to
                     // count as a video.
                     WriteFile(f / "still.mp4",
                               Testing::ReadFileBytes(ZEV21_SOURCE_DIR "/assets/pictos/Bio.png"));
                     return (f / "still.mp4").string();
                 }},
        BadVideo{"EmptyAddress", [](const Testing::TempFolder&) { return std::string(); }},
        BadVideo{"Http404",
                 [](const Testing::TempFolder&) { return std::string("http://127.0.0.1/missing.mp4"); }},
        BadVideo{"HtmlPage",
                 [](const Testing::TempFolder&) { return std::string("http://127.0.0.1/page.mp4"); }},
        BadVideo{"NoConnection",
                 [](const Testing::TempFolder&) { return std::string("http://127.0.0.1/down.mp4"); }},
        BadVideo{"CutShort",
                 [](const Testing::TempFolder&) { return std::string("http://127.0.0.1/cut.mp4"); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoFixture, AVideoCutInTheMiddlePlaysWhatItHasAndEnds) {
    const std::string bytes = Testing::ReadFileBytes(SamplePath());
    Testing::TempFolder folder;
    // Half of the file is enough to prepare, unlike the 600 bytes of the CutShort case, so the
    // missing part shows only during playback.
    WriteFile(folder / "half.mp4", bytes.substr(0, bytes.size() / 2));
    int ends = 0;
    player->onLoopPointReached.Add([&] { ++ends; });
    player->SetUrl((folder / "half.mp4").string());
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return ends == 1; }));
    // The end is reported at the last picture that could be read, somewhere after 0 and before 74.
    EXPECT_GT(player->GetFrame(), 0);
    EXPECT_LT(player->GetFrame(), Fps * Seconds - 1);
}

TEST_F(VideoFixture, ADownloadedVideoPlaysFromMemory) {
    auto fake = std::make_shared<Engine::Net::FakeTransport>();
    harness.GetRuntime().Service<Engine::Net::WebRequests>().SetTransport(fake);
    // The whole sample is the response body, so the frame count and width must match those of the
    // file on disk.
    fake->Respond(Engine::Net::HttpMethod::Get, "http://127.0.0.1/media/videos/1.mp4",
                  {.body = Testing::ReadFileBytes(SamplePath())});
    player->SetUrl("http://127.0.0.1/media/videos/1.mp4");
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); }));
    EXPECT_EQ(player->GetFrameCount(), Fps * Seconds);
    EXPECT_EQ(player->GetFeed()->Width(), 854);
}

TEST_F(VideoFixture, AClipHeldInMemoryPlaysAndAnAddressReplacesIt) {
    auto clip = std::make_shared<const std::string>(Testing::ReadFileBytes(SamplePath()));
    player->SetClip("presentation", clip);
    // The name given with the clip stands in for the address; no file or request of that name is
    // involved.
    EXPECT_EQ(player->GetUrl(), "presentation");
    // As with an address, Play on an unprepared player starts the preparation.
    player->Play();
    ASSERT_TRUE(StepUntil([&] { return player->IsPrepared(); })) << player->GetError();
    EXPECT_EQ(player->GetFrameCount(), Fps * Seconds);

    // An address forgets the clip: a missing file fails where the clip would have played.
    player->SetUrl("/no/such/video.mp4");
    // Checked before any frame is stepped: setting the address drops the prepared state at once.
    EXPECT_FALSE(player->IsPrepared());
    player->Prepare();
    ASSERT_TRUE(StepUntil([&] { return !player->GetError().empty(); }));
    EXPECT_FALSE(player->IsPrepared());
}
