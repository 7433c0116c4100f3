// The camera sources: opening one from a command line's camera description, the virtual camera's path and
// picture geometry (flat page, bottle label), and the picture folder.
#include "sdk/ar/camera/CameraOpener.h"
#include "sdk/ar/camera/ImageFolderCamera.h"
#include "sdk/ar/camera/PrefetchingCamera.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"
#include "tests/sdk/ar/ArCorpus.h"
#include "tests/support/engine/TempFolder.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using Testing::ArCorpus;

// The name becomes part of the test's name, for which GoogleTest allows no spaces or punctuation,
// and it must be unique in the list.
struct OpenerCase {
    const char* name;
    std::string source;
    const char* error; // nullptr: opens; otherwise a part of the reason
};

class CameraOpeners : public testing::TestWithParam<OpenerCase> {};

// BOX in a source stands for the sample photograph, whose folder depends on the machine, so the
// path is put in at run time. The second argument to Open is the picture folder used when a
// description names none: "virtual:" alone must fail with that folder in its reason.
TEST_P(CameraOpeners, OpenOrSayWhyNot) {
    const OpenerCase& c = GetParam();
    const std::string box = ArCorpus::Photo("box.png");
    std::string source = c.source;
    if (const auto at = source.find("BOX"); at != std::string::npos) source.replace(at, 3, box);
    auto camera = Sdk::Ar::CameraOpener::Open(source, "/nonexistent/pages");
    if (!c.error) {
        ASSERT_TRUE(camera) << camera.ErrorText();
        // Opening is not enough: a first frame must arrive, with three 8-bit channels.
        auto frame = (*camera)->Grab();
        ASSERT_TRUE(frame) << frame.ErrorText();
        EXPECT_GT(frame->Width(), 0);
        EXPECT_EQ(frame->rgb.type(), CV_8UC3);
    } else {
        ASSERT_FALSE(camera);
        // A part of the reason is looked for, so the wording around it may change without breaking
        // the case.
        EXPECT_NE(camera.ErrorText().find(c.error), std::string::npos) << camera.ErrorText();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CameraOpeners,
    testing::Values(OpenerCase{"VirtualTour", "virtual:BOX", nullptr},
                    OpenerCase{"VirtualStill", "virtual:BOX?tilt=30&distance=0.3&blur=3&jpeg=70&width=0.12",
                               nullptr},
                    OpenerCase{"VirtualLabel", "virtual:BOX?curvature=0.04&turn=10", nullptr},
                    OpenerCase{"PictureFolderGone", "file:/nonexistent/folder", "no such video file"},
                    OpenerCase{"NoSuchDevice", "/dev/video-none", "no such camera"},
                    OpenerCase{"NoDefaultPictures", "virtual:", "/nonexistent/pages"},
                    OpenerCase{"UnknownSetting", "virtual:BOX?zoom=2", "unknown setting \"zoom\""},
                    OpenerCase{"NotANumber", "virtual:BOX?tilt=steep", "\"tilt\" needs a number"},
                    OpenerCase{"Nonsense", "webcam please", "names no camera"}),
    [](const testing::TestParamInfo<OpenerCase>& param) { return std::string(param.param.name); });

// The later shot is added first, so the path has to order its shots by time. Time 1 is halfway:
// 0.2 + 0.5 * (0.6 - 0.2) = 0.4. Times outside 0 to 2 hold the nearest end.
TEST(VirtualPath, BlendsBetweenShotsAndLoops) {
    Sdk::Ar::VirtualShot near, far;
    near.distance = 0.2, far.distance = 0.6, far.tilt = 40;
    Sdk::Ar::VirtualPath path;
    path.Add(2, far).Add(0, near);
    EXPECT_DOUBLE_EQ(path.At(-1).distance, 0.2);
    EXPECT_DOUBLE_EQ(path.At(1).distance, 0.4);
    EXPECT_DOUBLE_EQ(path.At(1).tilt, 20);
    EXPECT_DOUBLE_EQ(path.At(5).distance, 0.6);
    path.SetLooping(true);
    // Without looping, time 3 would hold the last shot's 0.6; with it, the path goes on and gives
    // the same value as time 1.
    EXPECT_DOUBLE_EQ(path.At(3).distance, 0.4);
}

// At 10 frames a second and half a second a picture, each picture lasts 5 frames, so frame 10 is
// back at the first. Times come from the frame's number, not from a clock, which lets the test
// compare them exactly.
TEST(VirtualCamera, FramesAreTimedByTheFrameRateAndPicturesTakeTurns) {
    const ArCorpus& corpus = ArCorpus::Get();
    Sdk::Ar::VirtualCamera::Options options;
    options.fps = 10;
    options.secondsPerPicture = 0.5;
    Sdk::Ar::VirtualCamera camera({corpus.Page(1), corpus.Page(2)}, Sdk::Ar::VirtualPath::Still({}), options);
    std::vector<std::size_t> pictures;
    for (int i = 0; i < 12; ++i) {
        // Asked before the grab, because it tells which picture the coming frame will show.
        pictures.push_back(camera.NextPicture());
        auto frame = camera.Grab();
        ASSERT_TRUE(frame);
        EXPECT_DOUBLE_EQ(frame->time, i / 10.0);
    }
    EXPECT_EQ(pictures, (std::vector<std::size_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0}));
}

// A picture wrapped round a bottle: its sides turn away, so it looks narrower than flat, and its middle
// still lands where the lens puts the bottle's front.
TEST(VirtualRenderer, ALabelOnABottleCurvesAwayAtItsSides) {
    // The matrix takes rows first, so the label is 300 wide and 200 high, and the mark from (140,
    // 90) to (160, 110) is centred on it.
    cv::Mat label(200, 300, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::rectangle(label, {140, 90, 20, 20}, cv::Scalar(255, 0, 0), cv::FILLED); // red mark in the middle
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.3;
    const auto lens = ArCorpus::Lens();
    const Sdk::Ar::VirtualPicture flat{label, 0.12, 0}, curved{label, 0.12, 0.04};
    const auto flatCorners = Sdk::Ar::VirtualRenderer::Corners(flat, shot, lens);
    const auto curvedCorners = Sdk::Ar::VirtualRenderer::Corners(curved, shot, lens);
    const double flatWidth = flatCorners[1].x - flatCorners[0].x,
                 curvedWidth = curvedCorners[1].x - curvedCorners[0].x;
    // 12 cm round a 4 cm radius: the edges are 1.5 radians round, r sin(1.5) to the side and r (1 - cos 1.5)
    // further away than the middle.
    const double r = 0.04, angle = 0.06 / r;
    // The sideways offset over the depth gives the place in the picture, and the lens's focal
    // length cancels out in the ratio. Here it is about (0.0399 / 0.3372) / 0.2 = 0.59, so the
    // curved label looks some two fifths narrower.
    const double expected = (r * std::sin(angle) / (0.3 + r * (1 - std::cos(angle)))) / (0.06 / 0.3);
    EXPECT_NEAR(curvedWidth / flatWidth, expected, 0.01);
    const cv::Mat frame = Sdk::Ar::VirtualRenderer::Render(curved, shot, lens, {}, 1);
    // The centre of a 640 by 480 frame, given as row, then column. Channels are in RGB order, so
    // the red mark shows as a high first and a low second value.
    const cv::Vec3b middle = frame.at<cv::Vec3b>(240, 320);
    EXPECT_GT(middle[0], 200);
    EXPECT_LT(middle[1], 60);
    // Beyond the curved label's edge, the backdrop.
    const cv::Vec3b beside = frame.at<cv::Vec3b>(240, static_cast<int>(curvedCorners[1].x) + 15);
    EXPECT_LT(beside[0], 150);
}

// The files are written with b before a, so the order 30, 40 can come from the names but not from
// the order of writing. The broken third file costs one failed grab, and the next grab goes on
// with the first picture again.
TEST(ImageFolderCamera, GoesRoundThePicturesInNameOrderAndSkipsBrokenOnes) {
    Testing::TempFolder folder;
    cv::imwrite((folder / "b.png").string(), cv::Mat(30, 40, CV_8UC3, cv::Scalar(0, 0, 255)));
    cv::imwrite((folder / "a.png").string(), cv::Mat(20, 30, CV_8UC3, cv::Scalar(255, 0, 0)));
    // The temporary stream closes at the end of the statement, so the contents are on disk before
    // the folder is opened.
    std::ofstream(folder / "c.jpg") << "not a picture";
    auto camera = Sdk::Ar::ImageFolderCamera::Open(folder.Path());
    ASSERT_TRUE(camera) << camera.ErrorText();
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        auto frame = (*camera)->Grab();
        widths.push_back(frame ? frame->Width() : -1);
    }
    EXPECT_EQ(widths, (std::vector<int>{30, 40, -1, 30}));
    Testing::TempFolder empty;
    // A folder without pictures fails when it is opened, not at the first grab.
    EXPECT_FALSE(Sdk::Ar::ImageFolderCamera::Open(empty.Path()));
}

// Read ahead on its own thread, a camera gives the same frames in the same order as read directly, then its
// failure, and its focus is the camera's own.
TEST(PrefetchingCamera, GivesTheCamerasFramesInOrderThenItsFailure) {
    // Writes the frame's number into both its index and its pixels, so a mix-up of picture and
    // index would show. Once the limit is reached the count stands still, and every further grab
    // fails as well.
    struct Counting : Sdk::Ar::CameraSource {
        std::atomic<int> given{0}; // read by the test while the camera's thread grabs
        int failAfter;
        Sdk::Ar::FocusMode focus = Sdk::Ar::FocusMode::Fixed;
        explicit Counting(int failAfterFrames) : failAfter(failAfterFrames) {}
        std::string Describe() const override { return "counting"; }
        Engine::Result<Sdk::Ar::CameraFrame> Grab() override {
            if (given == failAfter) return Engine::Fail("unplugged");
            Sdk::Ar::CameraFrame frame;
            frame.rgb = cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(given));
            frame.index = static_cast<std::uint64_t>(given++);
            return frame;
        }
        double FramesPerSecond() const override { return 25; }
        bool SetFocusMode(Sdk::Ar::FocusMode mode) override {
            focus = mode;
            return true;
        }
        Sdk::Ar::FocusMode GetFocusMode() const override { return focus; }
    };
    auto counting = std::make_unique<Counting>(5);
    // Taken before the move. Moving the unique_ptr hands over ownership but leaves the object
    // where it is, so the reference stays good as long as the prefetching camera holds it.
    Counting& inner = *counting;
    Sdk::Ar::PrefetchingCamera camera(std::move(counting));
    EXPECT_EQ(camera.Describe(), "counting");
    EXPECT_EQ(camera.FramesPerSecond(), 25);
    EXPECT_TRUE(camera.SetFocusMode(Sdk::Ar::FocusMode::ContinuousAuto));
    EXPECT_EQ(camera.GetFocusMode(), Sdk::Ar::FocusMode::ContinuousAuto);
    for (int i = 0; i < 5; ++i) {
        auto frame = camera.Grab();
        ASSERT_TRUE(frame) << frame.ErrorText();
        EXPECT_EQ(frame->index, static_cast<std::uint64_t>(i));
        EXPECT_EQ(frame->rgb.at<cv::Vec3b>(0, 0)[0], i);
        // After grab i, i + 1 frames have been handed out and one more may be waiting: i + 2. It
        // is an upper bound, as the reading thread may not have got that far yet.
        EXPECT_LE(inner.given, i + 2) << "never more than one frame ahead";
    }
    // The reading thread may meet the failure while good frames are still waiting, yet it has to
    // come out after all five of them.
    auto failed = camera.Grab();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.ErrorText(), "unplugged");
}

} // namespace
