#include "sdk/ar/targets/TargetTrainer.h"

#include <algorithm>
#include <cmath>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

// A view of the reference picture: the picture scaled, then squeezed along one axis to `squeeze` with its far
// edge narrowed to `narrow`, as a page tilted away from the camera looks; and how many features it gives.
struct View {
    enum class Away { None, Top, Bottom, Left } away;
    double scale, squeeze, narrow;
    int features;
};
// Straight on, half size, tilted by about 45 and 60 degrees (top away), 60 degrees the other way, and turned
// 60 degrees about the vertical.
constexpr View Views[] = {{View::Away::None, 1, 1, 1, 350},       {View::Away::None, 0.5, 1, 1, 120},
                          {View::Away::Top, 1, 0.7, 0.75, 140},   {View::Away::Top, 1, 0.5, 0.6, 140},
                          {View::Away::Bottom, 1, 0.5, 0.6, 100}, {View::Away::Left, 1, 0.5, 0.6, 100}};

// Where the reference picture's corners (top-left, top-right, bottom-right, bottom-left) go in a view.
std::vector<cv::Point2f> ViewCorners(const View& v, float w, float h) {
    const float s = static_cast<float>(v.scale), q = static_cast<float>(v.squeeze),
                n = static_cast<float>(v.narrow);
    w *= s, h *= s;
    switch (v.away) {
    case View::Away::Top:
        return {{w * (1 - n) / 2, 0}, {w * (1 + n) / 2, 0}, {w, h * q}, {0, h * q}};
    case View::Away::Bottom:
        return {{0, 0}, {w, 0}, {w * (1 + n) / 2, h * q}, {w * (1 - n) / 2, h * q}};
    case View::Away::Left:
        return {{0, h * (1 - n) / 2}, {w * q, 0}, {w * q, h}, {0, h * (1 + n) / 2}};
    case View::Away::None:
        break;
    }
    return {{0, 0}, {w, 0}, {w, h}, {0, h}};
}

constexpr double FineScale = 1.6;
constexpr int FineFeatures = 250;

} // namespace

Engine::Result<TargetFeatures> TargetTrainer::Train(const cv::Mat& picture) {
    if (picture.empty() || picture.cols < 16 || picture.rows < 16)
        return Engine::Fail("the picture is empty or too small ({}x{})", picture.cols, picture.rows);
    cv::Mat gray;
    if (picture.channels() == 3)
        cv::cvtColor(picture, gray, cv::COLOR_RGB2GRAY);
    else if (picture.channels() == 4)
        cv::cvtColor(picture, gray, cv::COLOR_RGBA2GRAY);
    else
        gray = picture;
    const double toReference = static_cast<double>(ReferenceSide) / std::max(gray.cols, gray.rows);
    cv::Mat reference;
    cv::resize(gray, reference, cv::Size(), toReference, toReference,
               toReference < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);

    TargetFeatures out;
    out.width = reference.cols;
    out.height = reference.rows;
    const double toLook = static_cast<double>(TargetFeatures::LookSide) / ReferenceSide;
    cv::resize(reference, out.look,
               {std::max(1, static_cast<int>(std::lround(reference.cols * toLook))),
                std::max(1, static_cast<int>(std::lround(reference.rows * toLook)))},
               0, 0, cv::INTER_AREA);
    std::vector<cv::Mat> descriptors;
    const float w = static_cast<float>(reference.cols), h = static_cast<float>(reference.rows);
    const std::vector<cv::Point2f> corners{{0, 0}, {w, 0}, {w, h}, {0, h}};
    for (std::size_t v = 0; v < std::size(Views); ++v) {
        const View& view = Views[v];
        const std::vector<cv::Point2f> seenCorners = ViewCorners(view, w, h);
        const cv::Mat toView = cv::getPerspectiveTransform(corners, seenCorners);
        const cv::Rect bounds = cv::boundingRect(seenCorners);
        cv::Mat seen;
        cv::warpPerspective(reference, seen, toView, bounds.size(), cv::INTER_AREA, cv::BORDER_CONSTANT,
                            cv::Scalar(0));
        cv::Mat mask = cv::Mat::zeros(seen.size(), CV_8U);
        std::vector<cv::Point> outline;
        for (const cv::Point2f& c : seenCorners) outline.emplace_back(cv::Point(c));
        cv::fillConvexPoly(mask, outline, cv::Scalar(255));
        // Not on the view's own edge against the black around it.
        cv::erode(mask, mask, cv::Mat(), cv::Point(-1, -1), 4);
        auto orb = cv::ORB::create(view.features, 1.2f, 8, 19, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
        std::vector<cv::KeyPoint> points;
        cv::Mat described;
        orb->detectAndCompute(seen, mask, points, described);
        if (points.empty()) continue;
        std::vector<cv::Point2f> at, back;
        for (const cv::KeyPoint& p : points) at.push_back(p.pt);
        cv::perspectiveTransform(at, back, toView.inv());
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i].pt = back[i], points[i].class_id = static_cast<int>(v);
        out.keypoints.insert(out.keypoints.end(), points.begin(), points.end());
        descriptors.push_back(described);
    }
    // A picture larger than its reference also gives features at up to FineScale times the reference's
    // size, placed more exactly: the final fit of a homography prefers them.
    const double fine = std::min(FineScale, 1 / toReference);
    if (fine > 1.1) {
        cv::Mat larger;
        cv::resize(gray, larger, cv::Size(), toReference * fine, toReference * fine, cv::INTER_AREA);
        auto orb = cv::ORB::create(FineFeatures, 1.2f, 3, 19, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12);
        std::vector<cv::KeyPoint> points;
        cv::Mat described;
        orb->detectAndCompute(larger, cv::noArray(), points, described);
        for (cv::KeyPoint& p : points) {
            p.pt *= static_cast<float>(1 / fine), p.size /= static_cast<float>(fine);
            p.class_id = FineView;
        }
        out.keypoints.insert(out.keypoints.end(), points.begin(), points.end());
        if (!described.empty()) descriptors.push_back(described);
    }
    if (out.keypoints.size() < MinFeatures)
        return Engine::Fail("the picture has too little texture to be tracked ({} features, {} needed)",
                            out.keypoints.size(), MinFeatures);
    cv::vconcat(descriptors, out.descriptors);
    return out;
}

} // namespace Sdk::Ar
