// A sighting's look check: the frame warped onto a target's small picture must resemble it cell by cell,
// and better than the other targets' same cells, which a page laid out like it does not.
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "sdk/ar/targets/TargetLook.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <gtest/gtest.h>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace {

using Testing::ArCorpus;

struct Filmed {
    cv::Mat gray;
    cv::Matx33d homography; // the page's reference picture into the frame
};

// A page filmed at `tilt`, `hidden` of it (from the right) covered by a plain card.
Filmed Film(int page, double tilt, double hidden = 0) {
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.35, shot.tilt = tilt, shot.turn = 7, shot.hidden = hidden, shot.noise = 3;
    const auto& picture = ArCorpus::Get().Page(page);
    Filmed out;
    cv::cvtColor(Sdk::Ar::VirtualRenderer::Render(picture, shot, ArCorpus::Lens(), {}, 3), out.gray,
                 cv::COLOR_RGB2GRAY);
    const auto& f = ArCorpus::Get().Index()->Target(static_cast<std::size_t>(page - 1)).features;
    const auto truth = Sdk::Ar::VirtualRenderer::Corners(picture, shot, ArCorpus::Lens());
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    const std::vector<cv::Point2f> from{{0, 0}, {w, 0}, {w, h}, {0, h}},
        to{cv::Point2f(truth[0]), cv::Point2f(truth[1]), cv::Point2f(truth[2]), cv::Point2f(truth[3])};
    out.homography = cv::Matx33d(cv::getPerspectiveTransform(from, to));
    return out;
}

Sdk::Ar::TargetLook::Resemblance Compare(const Filmed& filmed, int page) {
    const auto& index = *ArCorpus::Get().Index();
    const auto target = static_cast<std::size_t>(page - 1);
    return index.Look(target).Compare(filmed.gray, filmed.homography, index.Target(target).features,
                                      index.Looks());
}

struct Case {
    const char* name;
    double tilt, hidden;
};

class LookOfAPage : public testing::TestWithParam<Case> {};

TEST_P(LookOfAPage, ResemblesItsOwnPageAndNoPageLaidOutLikeIt) {
    const Case& c = GetParam();
    const Sdk::Ar::TargetDetector::Options limits;
    for (int page : {4, 19, 31}) {
        const Filmed filmed = Film(page, c.tilt, c.hidden);
        const auto own = Compare(filmed, page);
        EXPECT_GE(own.alike, limits.minLookCells) << "page " << page;
        EXPECT_GE(own.Part(), limits.minLook) << "page " << page;
        EXPECT_GE(own.OwnContentPart(), limits.minOwnContent) << "page " << page;
        // The same place of the frame taken for the next pages: their header, footer and frames agree, the
        // photographs and text inside them do not.
        for (int other : {page % ArCorpus::PageCount + 1, (page + 10) % ArCorpus::PageCount + 1}) {
            const auto wrong = Compare(filmed, other);
            EXPECT_LT(wrong.Part(), limits.minLook) << "page " << page << " as page " << other;
            // Nor, where the filmed page is not loaded to be a rival, in the other page's own content.
            EXPECT_LT(wrong.OwnContentPart(), limits.minOwnContent)
                << "page " << page << " as page " << other;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, LookOfAPage,
                         testing::Values(Case{"Facing", 0, 0}, Case{"Tilted60", 60, 0},
                                         Case{"HalfHidden", 15, 0.5}),
                         [](const testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

TEST(LookCells, CellsTheCardHidesAreNotCompared) {
    const auto whole = Compare(Film(12, 15), 12), half = Compare(Film(12, 15, 0.5), 12);
    EXPECT_LT(half.compared, whole.compared * 3 / 4);
    EXPECT_GT(half.compared, whole.compared / 4);
}

TEST(LookCells, AFlatFrameOrAMissingPictureComparesNothing) {
    const Filmed filmed = Film(5, 20);
    const auto& index = *ArCorpus::Get().Index();
    const auto& features = index.Target(4).features;
    EXPECT_EQ(
        index.Look(4)
            .Compare(cv::Mat(480, 640, CV_8U, cv::Scalar(128)), filmed.homography, features, index.Looks())
            .compared,
        0);
    EXPECT_EQ(Sdk::Ar::TargetLook(cv::Mat()).Compare(filmed.gray, filmed.homography, features, {}).compared,
              0);
}

} // namespace
