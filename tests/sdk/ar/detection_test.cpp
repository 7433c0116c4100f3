// The detector on the sample catalogue's pages, which share one template: a page that is not in the dataset
// is never taken for one that is, each page is found in its own picture whatever that picture's size, and
// the index finds the features of every target at a place of the reference picture.
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/targets/TargetDetector.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <set>

namespace {

using Sdk::Ar::TargetIndex;
using Testing::ArCorpus;

cv::Mat Gray(const cv::Mat& rgb) {
    cv::Mat gray;
    cv::cvtColor(rgb, gray, cv::COLOR_RGB2GRAY);
    return gray;
}

// The first half of the catalogue as a dataset of its own.
std::shared_ptr<const TargetIndex> FirstHalf() {
    const auto& all = ArCorpus::Get().PageDataSet()->Targets();
    auto set = std::make_shared<Sdk::Ar::DataSet>(
        std::vector<Sdk::Ar::ImageTarget>(all.begin(), all.begin() + ArCorpus::PageCount / 2));
    return std::make_shared<TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{set});
}

TEST(TemplatePages, APageOutsideTheDatasetIsNeverTakenForOneInIt) {
    Sdk::Ar::TargetDetector detector(FirstHalf());
    for (int page = ArCorpus::PageCount / 2 + 1; page <= ArCorpus::PageCount; ++page)
        for (double tilt : {0.0, 30.0, 45.0, 60.0}) {
            Sdk::Ar::VirtualShot shot;
            shot.distance = 0.35, shot.tilt = tilt, shot.turn = 9, shot.noise = 3, shot.jpegQuality = 85;
            const cv::Mat frame =
                Sdk::Ar::VirtualRenderer::Render(ArCorpus::Get().Page(page), shot, ArCorpus::Lens(), {}, 1);
            for (const auto& s : detector.Detect(Gray(frame)))
                ADD_FAILURE() << "page " << page << " at " << tilt << " degrees taken for "
                              << detector.Index().Target(s.target).name;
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

struct Place {
    const char* name;
    cv::Point2f at;
    // The keypoints (target, index) the visit must include, and those it must not.
    std::vector<std::pair<std::size_t, std::size_t>> near, far;
};

// Two targets laid out alike, a third of another size; keypoints at the corners and in the middle.
std::shared_ptr<const TargetIndex> PlacedIndex() {
    auto target = [](const char* name, int width, int height, std::vector<cv::Point2f> at) {
        Sdk::Ar::TargetFeatures f;
        f.width = width, f.height = height;
        for (const cv::Point2f& p : at) f.keypoints.emplace_back(p, 31.f);
        f.descriptors = cv::Mat::zeros(static_cast<int>(at.size()), 32, CV_8U);
        return Sdk::Ar::ImageTarget{name, 0.2, Sdk::Ar::TargetKind::Page, std::move(f)};
    };
    auto set = std::make_shared<Sdk::Ar::DataSet>(std::vector<Sdk::Ar::ImageTarget>{
        target("a", 100, 140, {{0, 0}, {50, 70}, {99.5f, 139.5f}}),
        target("b", 100, 140, {{52, 66}, {5, 135}}), target("c", 300, 60, {{250, 30}, {48, 72}})});
    return std::make_shared<TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{set});
}

class PlaceLookup : public testing::TestWithParam<Place> {};

TEST_P(PlaceLookup, VisitsEveryTargetsKeypointsNearThePlaceAndNoneFarFromIt) {
    const Place& place = GetParam();
    const auto index = PlacedIndex();
    std::set<std::pair<std::size_t, std::size_t>> visited;
    index->ForRowsNear(place.at, [&](int row) {
        const cv::KeyPoint& k = index->KeypointOfRow(row);
        const auto& keypoints = index->Target(index->TargetOfRow(row)).features.keypoints;
        visited.insert({index->TargetOfRow(row), static_cast<std::size_t>(&k - keypoints.data())});
    });
    for (const auto& n : place.near) EXPECT_TRUE(visited.count(n)) << n.first << "/" << n.second;
    for (const auto& f : place.far) EXPECT_FALSE(visited.count(f)) << f.first << "/" << f.second;
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceLookup,
    testing::Values(Place{"Middle", {51, 68}, {{0, 1}, {1, 0}, {2, 1}}, {{0, 0}, {0, 2}, {1, 1}, {2, 0}}},
                    Place{"TopLeft", {0, 0}, {{0, 0}}, {{0, 1}, {1, 1}}},
                    Place{"BottomRight", {99, 139}, {{0, 2}}, {{1, 1}, {0, 1}}},
                    Place{"BottomLeft", {8, 132}, {{1, 1}}, {{0, 0}, {0, 2}}},
                    // Only the wider target reaches there.
                    Place{"BeyondTheNarrowOnes", {245, 35}, {{2, 0}}, {{0, 2}, {2, 1}}},
                    Place{"OutsideEveryPicture", {-50, 900}, {}, {{0, 0}, {1, 1}, {2, 1}}}),
    [](const testing::TestParamInfo<Place>& param) { return std::string(param.param.name); });

} // namespace
