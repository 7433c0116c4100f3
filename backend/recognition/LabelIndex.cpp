#include "backend/recognition/LabelIndex.h"

#include <algorithm>
#include <map>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace Backend {
namespace {

constexpr int LabelFeatures = 400, QueryFeatures = 800;
constexpr double SmallerScale = 0.55;
constexpr int VoteDistance = 40, MinVotes = 8, Candidates = 16;
// A feature matches when it is this much nearer than the label's next nearest.
constexpr double Ratio = 0.8;
constexpr int MinInliers = 15, MinInliersPerHalf = 12;
constexpr double Ambiguous = 0.8;
// Inliers must span this share of the label's width and height: the words two labels share are not the
// label.
constexpr double MinWidthSpread = 0.4, MinHeightSpread = 0.45;

cv::Mat Grey(const cv::Mat& picture) {
    if (picture.channels() == 1) return picture;
    cv::Mat grey;
    cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    return grey;
}

void Detect(const cv::Mat& grey, int features, std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors) {
    auto orb = cv::ORB::create(features, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 20);
    orb->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
}

} // namespace

void LabelIndex::Add(LabelTarget target, const cv::Mat& picture) {
    if (picture.empty()) return;
    cv::Mat grey = Grey(picture);
    // Twice, at two sizes: a label far from the camera is matched by the smaller one.
    for (double height : {double(LabelHeight), LabelHeight * SmallerScale}) {
        cv::Mat sized;
        double scale = height / grey.rows;
        cv::resize(grey, sized, {}, scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        Detect(sized, LabelFeatures, keypoints, descriptors);
        int first = _descriptors.rows;
        _labels.push_back({target, sized.size(), first, descriptors.rows});
        if (keypoints.empty()) continue;
        _descriptors.push_back(descriptors);
        for (const auto& k : keypoints) {
            _points.push_back(k.pt);
            _owner.push_back(int(_labels.size()) - 1);
        }
    }
}

void LabelIndex::Build() {
    _hashes.Extend(_descriptors, _hashed);
    _hashed = _descriptors.rows;
}

std::optional<LabelTarget> LabelIndex::Find(const cv::Mat& picture) const {
    if (_hashed == 0 || picture.empty()) return std::nullopt;
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    Detect(Grey(picture), QueryFeatures, keypoints, descriptors);
    if (keypoints.empty()) return std::nullopt;

    // Each query feature votes for every label that has a feature near it.
    std::vector<int> votes(_labels.size(), 0), votedBy(_labels.size(), -1);
    for (int i = 0; i < descriptors.rows; ++i) {
        const std::uint8_t* query = descriptors.ptr(i);
        _hashes.ForEachCandidate(query, [&](int row) {
            int label = _owner[row];
            if (votedBy[label] == i || HammingLsh::Distance(query, _descriptors.ptr(row)) > VoteDistance)
                return;
            votedBy[label] = i;
            ++votes[label];
        });
    }
    std::vector<std::pair<int, int>> voted; // votes, label
    for (std::size_t label = 0; label < votes.size(); ++label)
        if (votes[label] >= MinVotes) voted.push_back({votes[label], int(label)});
    std::sort(voted.rbegin(), voted.rend());
    if (voted.size() > Candidates) voted.resize(Candidates);

    int bestLabel = -1, bestInliers = 0, secondInliers = 0;
    cv::BFMatcher matcher(cv::NORM_HAMMING);
    for (auto [count, index] : voted) {
        const auto& label = _labels[index];
        std::vector<std::vector<cv::DMatch>> pairs;
        matcher.knnMatch(descriptors, _descriptors.rowRange(label.firstRow, label.firstRow + label.rows),
                         pairs, 2);
        // One match per feature of the label, the nearest: several query features on one point of the
        // label would count one piece of evidence several times.
        std::map<int, cv::DMatch> byLabelPoint;
        for (const auto& pair : pairs)
            if (pair.size() == 2 && pair[0].distance < Ratio * pair[1].distance) {
                auto [at, added] = byLabelPoint.try_emplace(pair[0].trainIdx, pair[0]);
                if (!added && pair[0].distance < at->second.distance) at->second = pair[0];
            }
        std::vector<cv::Point2f> from, to;
        for (const auto& [point, match] : byLabelPoint) {
            from.push_back(_points[label.firstRow + point]);
            to.push_back(keypoints[match.queryIdx].pt);
        }
        if (int(from.size()) < MinInliers) continue;
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, mask, 2000, 0.995);
        if (h.empty() || cv::determinant(h(cv::Rect(0, 0, 2, 2))) <= 0) continue;
        int inliers = 0, upper = 0;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (std::size_t k = 0; k < mask.size(); ++k) {
            if (!mask[k]) continue;
            ++inliers;
            upper += from[k].y < label.size.height / 2.0f;
            minX = std::min(minX, from[k].x), maxX = std::max(maxX, from[k].x);
            minY = std::min(minY, from[k].y), maxY = std::max(maxY, from[k].y);
        }
        bool spread = maxX - minX >= MinWidthSpread * label.size.width &&
                      maxY - minY >= MinHeightSpread * label.size.height && upper >= MinInliersPerHalf &&
                      inliers - upper >= MinInliersPerHalf;
        if (inliers < MinInliers || !spread) continue;
        // The same label at its other size is no rival.
        bool sameTarget = bestLabel >= 0 && _labels[bestLabel].target.name == label.target.name;
        if (inliers > bestInliers) {
            if (!sameTarget) secondInliers = bestInliers;
            bestLabel = index, bestInliers = inliers;
        } else if (!sameTarget) {
            secondInliers = std::max(secondInliers, inliers);
        }
    }
    // Two labels confirmed almost as well: better no answer than perhaps the wrong wine.
    if (bestLabel < 0 || secondInliers >= Ambiguous * bestInliers) return std::nullopt;
    return _labels[bestLabel].target;
}

} // namespace Backend
