// Coded markers: instance numbers read back from the virtual camera at a slant, and reported beside a page.
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/ar/markers/MarkerDetector.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"
#include "tests/sdk/ar/ArCorpus.h"

#include <gtest/gtest.h>

namespace {

using Testing::ArCorpus;

Sdk::Ar::CameraFrame Film(const cv::Mat& rgb, double width, double tilt, double turn) {
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.3, shot.tilt = tilt, shot.turn = turn, shot.noise = 3, shot.jpegQuality = 85;
    const auto lens = ArCorpus::Lens();
    return {Sdk::Ar::VirtualRenderer::Render({rgb, width, 0}, shot, lens, {}, 3), 0, 0, lens};
}

cv::Mat MarkerPicture(int instance, int side) {
    cv::Mat rgb;
    cv::cvtColor(Sdk::Ar::MarkerDetector::Draw(instance, side), rgb, cv::COLOR_GRAY2RGB);
    return rgb;
}

TEST(CodedMarkers, InstanceNumbersAreReadBackAtFortyFiveDegrees) {
    Sdk::Ar::FrameAnalyzer analyzer(
        std::make_shared<Sdk::Ar::TargetIndex>(std::vector<std::shared_ptr<const Sdk::Ar::DataSet>>{}), {});
    for (int instance : {0, 7, 42, 99})
        for (double turn : {-20.0, 0.0, 15.0}) {
            analyzer.Reset();
            const auto report = analyzer.Analyze(Film(MarkerPicture(instance, 300), 0.08, 45, turn));
            ASSERT_EQ(report.seen.size(), 1u) << "marker " << instance << " turned " << turn;
            const auto& seen = report.seen[0];
            EXPECT_EQ(seen.kind, Sdk::Ar::Observation::Kind::CodedMarker);
            EXPECT_EQ(seen.instance, instance);
            ASSERT_TRUE(seen.pose);
            // The analyser takes markers as 5 cm a side: this one is 8 cm with its margin, 6.2 cm printed,
            // so it reads as nearer than the 30 cm it is at, in proportion.
            EXPECT_NEAR(seen.pose->position.z, 0.3 * 0.05 / (0.08 * 7 / 9), 0.03);
        }
}

TEST(CodedMarkers, AMarkerAndAPageInOneFrameAreBothReported) {
    const ArCorpus& corpus = ArCorpus::Get();
    cv::Mat page = corpus.Page(5).rgb.clone();
    MarkerPicture(12, 200).copyTo(page(cv::Rect(page.cols - 200, page.rows - 260, 200, 200)));
    Sdk::Ar::FrameAnalyzer analyzer(corpus.Index(), {});
    const auto report = analyzer.Analyze(Film(page, corpus.Page(5).width, 20, 5));
    bool sawPage = false, sawMarker = false;
    for (const auto& o : report.seen) {
        sawPage |= o.kind == Sdk::Ar::Observation::Kind::ImageTarget && o.name == ArCorpus::PageName(5);
        sawMarker |= o.kind == Sdk::Ar::Observation::Kind::CodedMarker && o.instance == 12;
        EXPECT_TRUE(o.pose) << o.name;
    }
    EXPECT_TRUE(sawPage);
    EXPECT_TRUE(sawMarker);
    EXPECT_EQ(report.seen.size(), 2u);
}

} // namespace
