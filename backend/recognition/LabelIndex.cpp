#include "backend/recognition/LabelIndex.h"

#include <algorithm>
#include <map>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace Backend {
namespace {

constexpr int LabelFeatures = 500, QueryFeatures = 1000;
// A match is kept when it is this much nearer than the nearest of any other label.
constexpr double Ratio = 0.8;
constexpr int MaxDistance = 64;
constexpr int MinVotes = 8, MinInliers = 14, Candidates = 3;
// Inliers must span this share of the label's width and height: one word shared by two labels is not
// the label.
constexpr double MinSpread = 0.35;

cv::Mat Grey(const cv::Mat& picture) {
    if (picture.channels() == 1) return picture;
    cv::Mat grey;
    cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    return grey;
}

void Detect(const cv::Mat& grey, int features, std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors) {
    auto orb = cv::ORB::create(features, 1.2f, 8, 15, 0, 2, cv::ORB::HARRIS_SCORE, 15, 12);
    orb->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
}

} // namespace

void LabelIndex::Add(LabelTarget target, const cv::Mat& picture) {
    if (picture.empty()) return;
    cv::Mat grey = Grey(picture);
    double scale = double(LabelHeight) / grey.rows;
    cv::resize(grey, grey, {}, scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    Detect(grey, LabelFeatures, keypoints, descriptors);
    int first = _descriptors.rows;
    _labels.push_back({std::move(target), grey.size(), first});
    if (keypoints.empty()) return;
    _descriptors.push_back(descriptors);
    for (const auto& k : keypoints) {
        _points.push_back(k.pt);
        _owner.push_back(int(_labels.size()) - 1);
    }
    _lsh.Extend(_descriptors, first);
}

std::optional<LabelTarget> LabelIndex::Find(const cv::Mat& picture) const {
    if (_labels.empty() || picture.empty()) return std::nullopt;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    Detect(Grey(picture), QueryFeatures, keypoints, descriptors);
    if (keypoints.empty()) return std::nullopt;

    // Unambiguous matches, grouped by the label they point at.
    std::map<int, std::vector<std::pair<cv::Point2f, cv::Point2f>>> matches; // label -> (in label, in query)
    for (int i = 0; i < descriptors.rows; ++i) {
        auto [best, other] = _lsh.Nearest(_descriptors, descriptors.ptr(i), _owner);
        if (best.row < 0 || best.distance > MaxDistance) continue;
        if (other.row >= 0 && best.distance >= Ratio * other.distance) continue;
        matches[_owner[best.row]].push_back({_points[best.row], keypoints[i].pt});
    }
    std::vector<std::pair<int, int>> voted; // votes, label
    for (const auto& [label, pairs] : matches)
        if (int(pairs.size()) >= MinVotes) voted.push_back({int(pairs.size()), label});
    std::sort(voted.rbegin(), voted.rend());
    if (voted.size() > Candidates) voted.resize(Candidates);

    int bestLabel = -1, bestInliers = 0;
    for (auto [votes, label] : voted) {
        const auto& pairs = matches.at(label);
        std::vector<cv::Point2f> from, to;
        for (const auto& [a, b] : pairs) from.push_back(a), to.push_back(b);
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, mask, 2000, 0.995);
        if (h.empty() || cv::determinant(h(cv::Rect(0, 0, 2, 2))) <= 0) continue;
        int inliers = 0;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (std::size_t k = 0; k < mask.size(); ++k) {
            if (!mask[k]) continue;
            ++inliers;
            minX = std::min(minX, from[k].x), maxX = std::max(maxX, from[k].x);
            minY = std::min(minY, from[k].y), maxY = std::max(maxY, from[k].y);
        }
        const auto& size = _labels[label].size;
        bool spread = maxX - minX >= MinSpread * size.width && maxY - minY >= MinSpread * size.height;
        if (inliers >= MinInliers && spread && inliers > bestInliers) bestLabel = label, bestInliers = inliers;
    }
    if (bestLabel < 0) return std::nullopt;
    return _labels[bestLabel].target;
}

} // namespace Backend
