// The virtual camera's corpus of catalogue pages: how often a page is found, by tilt, distance, blur and
// occlusion, that no page is ever taken for another, and how soon a page is first found.
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"
#include "sdk/ar/tracker/TrackingStates.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

using Sdk::Ar::VirtualRenderer;
using Sdk::Ar::VirtualShot;
using Testing::ArCorpus;

struct Condition {
    const char* name;
    VirtualShot shot;
    double minFound; // the part of the frames in which the right page must be found
    // The part of those whose corners may be off by more than a twentieth of the page (where the page is
    // partly hidden, the corners on the hidden side are extrapolated).
    double maxImprecise = 0.1;
};

VirtualShot Shot(double distance, double tilt, double blur = 0, double hidden = 0) {
    VirtualShot s;
    s.distance = distance, s.tilt = tilt, s.blur = blur, s.hidden = hidden;
    // A camera in a hand: a little noise and JPEG, always.
    s.noise = 3, s.jpegQuality = 85;
    return s;
}

// Each condition films every page, from a few slightly different places.
constexpr double Turns[] = {-12, 0, 9};

class CorpusTest : public testing::TestWithParam<Condition> {};

double CornerError(const std::array<cv::Point2f, 4>& found, const std::array<cv::Point2d, 4>& truth) {
    double worst = 0;
    for (int i = 0; i < 4; ++i)
        worst = std::max(worst, std::hypot(found[i].x - truth[i].x, found[i].y - truth[i].y));
    return worst;
}

// A twentieth of the page's diagonal as the camera sees it, and never under 6 pixels.
double MaxCornerError(const std::array<cv::Point2d, 4>& truth) {
    return std::max(6.0, std::hypot(truth[2].x - truth[0].x, truth[2].y - truth[0].y) / 20);
}

TEST_P(CorpusTest, FindsTheRightPageAndNeverAnother) {
    const Condition& condition = GetParam();
    const ArCorpus& corpus = ArCorpus::Get();
    Sdk::Ar::TargetDetector detector(corpus.Index());
    const auto lens = ArCorpus::Lens();
    int frames = 0, found = 0, wrong = 0, imprecise = 0;
    for (int page = 1; page <= ArCorpus::PageCount; ++page)
        for (double turn : Turns) {
            VirtualShot shot = condition.shot;
            shot.turn = turn;
            shot.pan = turn / 2;
            const auto& picture = corpus.Page(page);
            const cv::Mat frame =
                VirtualRenderer::Render(picture, shot, lens, {}, static_cast<std::uint64_t>(page * 7 + turn));
            cv::Mat gray;
            cv::cvtColor(frame, gray, cv::COLOR_RGB2GRAY);
            ++frames;
            const auto truth = VirtualRenderer::Corners(picture, shot, lens);
            for (const auto& s : detector.Detect(gray)) {
                const std::string& name = corpus.Index()->Target(s.target).name;
                if (name != ArCorpus::PageName(page)) {
                    ++wrong;
                    ADD_FAILURE() << "page " << page << " taken for " << name;
                } else {
                    ++found;
                    imprecise += CornerError(s.corners, truth) > MaxCornerError(truth);
                }
            }
        }
    const double rate = static_cast<double>(found) / frames;
    RecordProperty("found_rate", fmt::format("{:.3f}", rate));
    std::printf("%s: found %d of %d frames (%.1f %%), %d wrong page(s), %d with corners off\n",
                condition.name, found, frames, rate * 100, wrong, imprecise);
    EXPECT_GE(rate, condition.minFound);
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(imprecise, condition.maxImprecise * found);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, CorpusTest,
    // The rates found on a single frame, without the frames before it to follow the page from: the goals of
    // 99 % to 45 degrees and 90 % at 60.
    testing::Values(Condition{"Tilt0", Shot(0.35, 0), 0.99}, Condition{"Tilt30", Shot(0.35, 30), 0.99},
                    Condition{"Tilt45", Shot(0.35, 45), 0.99}, Condition{"Tilt60", Shot(0.35, 60), 0.9, 0.2},
                    Condition{"Near", Shot(0.25, 15), 0.98}, Condition{"Far", Shot(0.6, 15), 0.97},
                    Condition{"Blurred", Shot(0.35, 20, 6), 0.95},
                    Condition{"HalfHidden", Shot(0.3, 15, 0, 0.5), 0.8, 0.2}),
    [](const testing::TestParamInfo<Condition>& param) { return std::string(param.param.name); });

// From the first frame of a page coming into view, through tracking, to the found event.
TEST(CorpusTimeToFound, APageIsFoundWithinHalfASecondOfFrames) {
    const ArCorpus& corpus = ArCorpus::Get();
    constexpr double Fps = 30;
    for (int page : {1, 17, 40}) {
        Sdk::Ar::VirtualPath path;
        VirtualShot start = Shot(0.5, 35);
        VirtualShot end = Shot(0.35, 10);
        path.Add(0, start).Add(2, end);
        Sdk::Ar::VirtualCamera::Options options;
        options.lens = ArCorpus::Lens();
        options.fps = Fps;
        Sdk::Ar::VirtualCamera camera({corpus.Page(page)}, path, options);
        Sdk::Ar::FrameAnalyzer analyzer(corpus.Index(), {});
        Sdk::Ar::TrackingStates states;
        double foundAt = -1;
        for (int i = 0; i < 30 && foundAt < 0; ++i) {
            auto frame = camera.Grab();
            ASSERT_TRUE(frame) << frame.ErrorText();
            for (const auto& change : states.Update(analyzer.Analyze(*frame))) {
                ASSERT_EQ(change.observation.name, ArCorpus::PageName(page));
                if (change.type == Sdk::Ar::TrackingStates::Change::Type::Found) foundAt = frame->time;
            }
        }
        std::printf("page %d: first found after %.3f s of frames\n", page, foundAt);
        EXPECT_GE(foundAt, 0) << "page " << page << " never found";
        EXPECT_LE(foundAt, 0.5) << "page " << page;
    }
}

} // namespace

namespace {

// A page found head-on and then tilted away to `tilt`, frame after frame: the part of the frames at the
// end tilt in which the tracker still has it (followed by optical flow, found again when it slips).
double TrackedAtTilt(int page, double tilt) {
    const ArCorpus& corpus = ArCorpus::Get();
    Sdk::Ar::VirtualPath path;
    path.Add(0, Shot(0.35, 10)).Add(1, Shot(0.35, tilt)).Add(3, Shot(0.35, tilt));
    Sdk::Ar::VirtualCamera::Options options;
    options.lens = ArCorpus::Lens();
    Sdk::Ar::VirtualCamera camera({corpus.Page(page)}, path, options);
    Sdk::Ar::FrameAnalyzer analyzer(corpus.Index(), {});
    Sdk::Ar::TrackingStates states;
    int atTilt = 0, tracked = 0;
    for (int i = 0; i < 90; ++i) {
        const double time = camera.NextTime();
        auto frame = camera.Grab();
        const auto report = analyzer.Analyze(*frame);
        for (const auto& o : report.seen) EXPECT_EQ(o.name, ArCorpus::PageName(page)) << "a wrong page";
        (void)states.Update(report);
        if (time < 1) continue;
        ++atTilt;
        tracked += states.IsTracked(ArCorpus::PageName(page));
    }
    return static_cast<double>(tracked) / atTilt;
}

TEST(CorpusFollowing, APageFoundIsKeptWhileTheCameraTiltsTo60Degrees) {
    for (double tilt : {45.0, 60.0}) {
        double sum = 0;
        constexpr int Pages[] = {3, 11, 24, 38};
        for (int page : Pages) sum += TrackedAtTilt(page, tilt);
        const double rate = sum / std::size(Pages);
        std::printf("tilted to %.0f degrees: tracked in %.1f %% of the frames\n", tilt, rate * 100);
        EXPECT_GE(rate, 0.9) << tilt;
    }
}

} // namespace
