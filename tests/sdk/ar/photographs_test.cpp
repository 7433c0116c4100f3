// Real photographs of printed matter (opencv-doc's samples): a box found in a cluttered scene, and a
// poster found in a second view within a few pixels of the published ground-truth homography.
#include "sdk/ar/targets/TargetDetector.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <gtest/gtest.h>
#include <opencv2/core/persistence.hpp>

namespace {

using Testing::ArCorpus;

cv::Mat Gray(const std::string& file) { return cv::imread(ArCorpus::Photo(file), cv::IMREAD_GRAYSCALE); }

std::shared_ptr<const Sdk::Ar::TargetIndex> PhotoIndex() {
    auto set = std::make_shared<Sdk::Ar::DataSet>(std::vector<Sdk::Ar::ImageTarget>{
        ArCorpus::Train("box", Gray("box.png"), 0.12), ArCorpus::Train("graf", Gray("graf1.png"), 0.5)});
    return std::make_shared<Sdk::Ar::TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{set});
}

TEST(Photographs, TheBoxIsFoundInTheClutteredScene) {
    Sdk::Ar::TargetDetector detector(PhotoIndex());
    const auto found = detector.Detect(Gray("box_in_scene.png"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(detector.Index().Target(found[0].target).name, "box");
    // The box lies in the left half of the scene, a little under a third of its width across.
    const auto& c = found[0].corners;
    const float width = std::hypot(c[1].x - c[0].x, c[1].y - c[0].y);
    EXPECT_GT(width, 120);
    EXPECT_LT(width, 220);
    for (const auto& p : c) EXPECT_LT(p.x, 320);
}

TEST(Photographs, TheOtherViewOfThePosterMatchesTheGroundTruth) {
    cv::FileStorage truthFile(ArCorpus::Photo("H1to3p.xml"), cv::FileStorage::READ);
    cv::Mat truth;
    truthFile["H13"] >> truth;
    ASSERT_FALSE(truth.empty());
    Sdk::Ar::TargetDetector detector(PhotoIndex());
    const cv::Mat first = Gray("graf1.png");
    const auto found = detector.Detect(Gray("graf3.png"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(detector.Index().Target(found[0].target).name, "graf");
    const auto expected = Sdk::Ar::TargetDetector::Corners(cv::Matx33d(truth), first.size());
    const cv::Rect view(0, 0, first.cols, first.rows);
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f e = expected[static_cast<std::size_t>(i)];
        const cv::Point2f d = found[0].corners[static_cast<std::size_t>(i)] - e;
        // Within 5 pixels where the corner is in the picture; the top-left one lies 75 pixels above it, where
        // the homography is extrapolated, and gets 6.
        EXPECT_LT(std::hypot(d.x, d.y), view.contains(e) ? 5 : 6) << "corner " << i;
    }
}

TEST(Photographs, PicturesOfOtherThingsShowNoTarget) {
    Sdk::Ar::TargetDetector detector(PhotoIndex());
    for (const char* file : {"baboon.jpg", "building.jpg", "chessboard.png", "gradient.png"})
        EXPECT_TRUE(detector.Detect(Gray(file)).empty()) << file;
}

} // namespace
