// The detector on the sample catalogue's pages, which share one template: a page that is not in the dataset
// is never taken for one that is, and each page is found in its own picture whatever that picture's size.
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

namespace {

using Sdk::Ar::TargetIndex;
using Testing::ArCorpus;

cv::Mat Gray(const cv::Mat& rgb) {
    cv::Mat gray;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

// Half of the catalogue (the first or the second) as a dataset of its own.
std::shared_ptr<const TargetIndex> Half(bool first) {
    const auto& all = ArCorpus::Get().PageDataSet()->Targets();
    const auto middle = all.begin() + ArCorpus::PageCount / 2;
    auto set =
        std::make_shared<Sdk::Ar::DataSet>(first ? std::vector<Sdk::Ar::ImageTarget>(all.begin(), middle)
                                                 : std::vector<Sdk::Ar::ImageTarget>(middle, all.end()));
    return std::make_shared<TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{set});
}

// The pages of the other half, filmed at every tilt from a few slightly different places: the features
// that agree with a page in the dataset are then the template's, in front of another page's own content.
TEST(TemplatePages, APageOutsideTheDatasetIsNeverTakenForOneInIt) {
    for (bool firstInDataSet : {true, false}) {
        Sdk::Ar::TargetDetector detector(Half(firstInDataSet));
        const int firstFilmed = firstInDataSet ? ArCorpus::PageCount / 2 + 1 : 1;
        for (int page = firstFilmed; page < firstFilmed + ArCorpus::PageCount / 2; ++page)
            for (double tilt : {0.0, 30.0, 45.0, 60.0})
                for (double turn : {-7.0, 3.0, 9.0, 12.0}) {
                    Sdk::Ar::VirtualShot shot;
                    shot.distance = 0.35, shot.tilt = tilt, shot.turn = turn, shot.noise = 3,
                    shot.jpegQuality = 85;
                    const cv::Mat frame = Sdk::Ar::VirtualRenderer::Render(ArCorpus::Get().Page(page), shot,
                                                                           ArCorpus::Lens(), {}, 1);
                    for (const auto& s : detector.Detect(Gray(frame)))
                        ADD_FAILURE() << "page " << page << " at " << tilt << " degrees, turned " << turn
                                      << ", taken for " << detector.Index().Target(s.target).name;
                }
    }
}

// A page's own picture, scaled: smaller than the largest frame looked at whole, and larger (the page's
// picture itself, a scan, a photograph from a good camera).
class OwnPicture : public testing::TestWithParam<double> {};

TEST_P(OwnPicture, EachPageIsFoundInItWithItsCornersOnThePicturesCorners) {
    const double scale = GetParam();
    Sdk::Ar::TargetDetector detector(ArCorpus::Get().Index());
    for (int page = 1; page <= ArCorpus::PageCount; ++page) {
        cv::Mat picture;
        cv::resize(Gray(ArCorpus::Get().Page(page).rgb), picture, cv::Size(), scale, scale, cv::INTER_AREA);
        const auto found = detector.Detect(picture);
        ASSERT_EQ(found.size(), 1u) << "page " << page;
        EXPECT_EQ(detector.Index().Target(found[0].target).name, ArCorpus::PageName(page));
        const float w = static_cast<float>(picture.cols), h = static_cast<float>(picture.rows);
        const cv::Point2f expected[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(cv::norm(found[0].corners[static_cast<std::size_t>(i)] - expected[i]), 0.015 * w)
                << "page " << page << ", corner " << i;
        for (const cv::Point2f& p : found[0].framePoints) {
            EXPECT_GE(p.x, -1);
            EXPECT_LE(p.x, w + 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, OwnPicture, testing::Values(0.6, 1.0, 2.0));

} // namespace
