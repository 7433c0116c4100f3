#include "backend/recognition/LabelIndex.h"

#include <algorithm>
#include <unordered_map>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

namespace Backend {
namespace {

constexpr int LabelFeatures = 400, QueryFeatures = 2500;
constexpr double SmallerScale = 0.55;
// A far label's features are smaller than the detector's patch: a smaller query is matched brought up to
// this longer side.
constexpr int QuerySide = 960;
// A query feature matches its nearest label when it is this near, and this much nearer than any other
// label's nearest.
constexpr int MatchDistance = 64;
constexpr double Ratio = 0.8;
constexpr int MinVotes = 8, Candidates = 4, MinInliers = 8;
constexpr double Ambiguous = 0.8;
// The label as the homography shows it: at least this many pixels, opposite sides at most this many times
// as long as each other.
constexpr double MinSeenArea = 30 * 30, MaxSideRatio = 4;
// The resemblance a confirmed label must have (a correlation, at most 1), and the blur, in pixels of the
// look, whose light is taken out as coarse.
constexpr double MinResemblance = 0.45, CoarseSigma = 3;
// The look is sampled this many times finer, then averaged down.
constexpr int Fine = 4;

cv::Mat Grey(const cv::Mat& picture) {
    if (picture.channels() == 1) return picture;
    cv::Mat grey;
    cv::cvtColor(picture, grey, picture.channels() == 4 ? cv::COLOR_RGBA2GRAY : cv::COLOR_RGB2GRAY);
    return grey;
}

// Colour pictures are RGB; a grey one becomes three equal channels.
cv::Mat Colour(const cv::Mat& picture) {
    if (picture.channels() == 3) return picture;
    cv::Mat rgb;
    cv::cvtColor(picture, rgb, picture.channels() == 4 ? cv::COLOR_RGBA2RGB : cv::COLOR_GRAY2RGB);
    return rgb;
}

// A look without its coarse light (the shading of a bottle's curve, the room's light), in floats.
cv::Mat Detail(const cv::Mat& look) {
    cv::Mat detail, coarse;
    look.convertTo(detail, CV_32FC3);
    cv::GaussianBlur(detail, coarse, {0, 0}, CoarseSigma);
    return detail - coarse;
}

void Detect(const cv::Mat& grey, int features, std::vector<cv::KeyPoint>& keypoints, cv::Mat& descriptors) {
    auto orb = cv::ORB::create(features, 1.2f, 8, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 20);
    orb->detectAndCompute(grey, cv::noArray(), keypoints, descriptors);
}

// The nearest row of a query feature, and how near the nearest row of any other target comes.
struct Nearest {
    int row = -1, target = -1, distance = MatchDistance + 1, otherDistance = 256;

    void Offer(int candidate, int owner, int d) {
        if (owner == target) {
            if (d < distance) row = candidate, distance = d;
        } else if (d < distance) {
            if (target >= 0) otherDistance = std::min(otherDistance, distance);
            row = candidate, target = owner, distance = d;
        } else {
            otherDistance = std::min(otherDistance, d);
        }
    }
    bool Distinct() const { return target >= 0 && distance < Ratio * otherDistance; }
};

// Whether the homography shows the label as a camera would: its corners a convex quadrilateral turning the
// same way as the label's (not mirrored), not a sliver, of a size a label can have in a query picture.
bool Plausible(const cv::Mat& homography, cv::Size label) {
    std::vector<cv::Point2f> corners = {{0, 0},
                                        {float(label.width), 0},
                                        {float(label.width), float(label.height)},
                                        {0, float(label.height)}},
                             seen;
    cv::perspectiveTransform(corners, seen, homography);
    if (!cv::isContourConvex(seen)) return false;
    double area = cv::contourArea(seen, true);
    if (area * cv::contourArea(corners, true) <= 0 || std::abs(area) < MinSeenArea) return false;
    for (int k = 0; k < 2; ++k) {
        double a = cv::norm(seen[k] - seen[k + 1]), b = cv::norm(seen[k + 2] - seen[(k + 3) % 4]);
        if (std::min(a, b) * MaxSideRatio < std::max(a, b)) return false;
    }
    return true;
}

} // namespace

double LabelIndex::Resemblance(const cv::Mat& picture, const cv::Mat& homography, const Target& target) {
    cv::Matx33d fromFine(double(target.size.width) / (LookSize.width * Fine), 0, 0, 0,
                         double(target.size.height) / (LookSize.height * Fine), 0, 0, 0, 1);
    cv::Mat toPicture = homography * cv::Mat(fromFine);
    cv::Mat fine, seen;
    cv::warpPerspective(picture, fine, toPicture, LookSize * Fine, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    cv::resize(fine, seen, LookSize, 0, 0, cv::INTER_AREA);
    cv::Mat score;
    cv::matchTemplate(Detail(seen), target.look, score, cv::TM_CCOEFF_NORMED);
    return double(score.at<float>(0, 0));
}

void LabelIndex::Add(LabelTarget target, const cv::Mat& picture) {
    if (picture.empty()) return;
    cv::Mat grey = Grey(picture), look;
    cv::resize(Colour(picture), look, LookSize, 0, 0, cv::INTER_AREA);
    const int owner = int(_targets.size());
    const double largest = double(LabelHeight) / grey.rows;
    _targets.push_back({std::move(target), {int(grey.cols * largest), LabelHeight}, Detail(look)});
    // Twice, at two sizes: a label far from the camera is matched by the smaller one.
    for (double scale : {largest, largest * SmallerScale}) {
        cv::Mat sized;
        cv::resize(grey, sized, {}, scale, scale, scale < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
        std::vector<cv::KeyPoint> keypoints;
        cv::Mat descriptors;
        Detect(sized, LabelFeatures, keypoints, descriptors);
        if (keypoints.empty()) continue;
        _descriptors.push_back(descriptors);
        for (const auto& k : keypoints) {
            _points.push_back(k.pt * float(largest / scale));
            _owner.push_back(owner);
        }
    }
}

void LabelIndex::Build() {
    _hashes.Build(_descriptors);
    _hashed = _descriptors.rows;
}

std::optional<LabelTarget> LabelIndex::Find(const cv::Mat& picture) const {
    if (_hashed == 0 || picture.empty()) return std::nullopt;
    cv::Mat colour = Colour(picture);
    double up = double(QuerySide) / std::max(colour.cols, colour.rows);
    if (up > 1) cv::resize(colour, colour, {}, up, up, cv::INTER_LINEAR);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    Detect(Grey(colour), QueryFeatures, keypoints, descriptors);
    if (keypoints.empty()) return std::nullopt;

    // Each query feature, matched once against all labels, votes for its label if it is a distinct match.
    std::vector<Nearest> nearest(std::size_t(descriptors.rows));
    std::unordered_map<int, int> votes;
    for (int i = 0; i < descriptors.rows; ++i) {
        const std::uint8_t* query = descriptors.ptr(i);
        auto& n = nearest[std::size_t(i)];
        _hashes.ForEachCandidate(query, [&](int row) {
            n.Offer(row, _owner[std::size_t(row)], HammingLsh::Distance(query, _descriptors.ptr(row)));
        });
        if (n.Distinct()) ++votes[n.target];
    }
    std::vector<std::pair<int, int>> voted; // votes, target
    for (auto [target, count] : votes)
        if (count >= MinVotes) voted.push_back({count, target});
    std::sort(voted.rbegin(), voted.rend());
    if (voted.size() > Candidates) voted.resize(Candidates);

    int best = -1, bestInliers = 0, secondInliers = 0;
    for (auto [count, target] : voted) {
        const auto& candidate = _targets[std::size_t(target)];
        // One match per feature of the label, the nearest: several query features on one point of the
        // label would count one piece of evidence several times.
        std::unordered_map<int, int> byRow; // label row -> query feature
        for (int i = 0; i < descriptors.rows; ++i) {
            const auto& n = nearest[std::size_t(i)];
            if (n.target != target || !n.Distinct()) continue;
            auto [at, added] = byRow.try_emplace(n.row, i);
            if (!added && n.distance < nearest[std::size_t(at->second)].distance) at->second = i;
        }
        std::vector<cv::Point2f> from, to;
        for (auto [row, i] : byRow) {
            from.push_back(_points[std::size_t(row)]);
            to.push_back(keypoints[std::size_t(i)].pt);
        }
        if (int(from.size()) < MinInliers) continue;
        std::vector<unsigned char> mask;
        cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, mask, 2000, 0.995);
        if (h.empty() || !Plausible(h, candidate.size)) continue;
        int inliers = int(std::count(mask.begin(), mask.end(), 1));
        // The matches agree on where the label is; what is there must also look like it, or they are the
        // words or signs another label shares.
        if (inliers < MinInliers || Resemblance(colour, h, candidate) < MinResemblance) continue;
        if (inliers > bestInliers) {
            secondInliers = bestInliers;
            best = target, bestInliers = inliers;
        } else {
            secondInliers = std::max(secondInliers, inliers);
        }
    }
    // Two labels confirmed almost as well: better no answer than perhaps the wrong wine.
    if (best < 0 || secondInliers >= Ambiguous * bestInliers) return std::nullopt;
    return _targets[std::size_t(best)].label;
}

} // namespace Backend
