#include "sdk/ar/targets/TargetDetector.h"

#include "sdk/ar/targets/TargetLook.h"
#include "sdk/ar/targets/TargetTrainer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

namespace Sdk::Ar {

namespace {

double Cross(cv::Point2f o, cv::Point2f a, cv::Point2f b) {
    return static_cast<double>(a.x - o.x) * (b.y - o.y) - static_cast<double>(a.y - o.y) * (b.x - o.x);
}

double QuadArea(const std::array<cv::Point2f, 4>& c) {
    return std::abs(Cross(c[0], c[1], c[2]) + Cross(c[0], c[2], c[3])) / 2;
}

// How much of the smaller of two quadrilaterals the other covers.
double Overlap(const std::array<cv::Point2f, 4>& a, const std::array<cv::Point2f, 4>& b) {
    std::vector<cv::Point2f> pa(a.begin(), a.end()), pb(b.begin(), b.end()), common;
    const float shared = cv::intersectConvexConvex(pa, pb, common, true);
    const double smaller = std::min(QuadArea(a), QuadArea(b));
    return smaller > 0 && shared > 0 ? shared / smaller : 0;
}

// How much a homography squeezes the reference picture one way more than the other at its centre: the
// smaller over the larger singular value of its derivative there, about the cosine of the angle the
// picture is seen at.
double Foreshortening(const cv::Matx33d& h, cv::Size reference) {
    const double x = reference.width / 2.0, y = reference.height / 2.0;
    const cv::Vec3d p = h * cv::Vec3d(x, y, 1);
    if (std::abs(p[2]) < 1e-12) return 0;
    const double u = p[0] / p[2], v = p[1] / p[2];
    const cv::Matx22d j((h(0, 0) - u * h(2, 0)) / p[2], (h(0, 1) - u * h(2, 1)) / p[2],
                        (h(1, 0) - v * h(2, 0)) / p[2], (h(1, 1) - v * h(2, 1)) / p[2]);
    cv::Mat w;
    cv::SVD::compute(cv::Mat(j), w, cv::SVD::NO_UV);
    const double larger = w.at<double>(0), smaller = w.at<double>(1);
    return larger > 0 ? smaller / larger : 0;
}

// Seen at more than about 53 degrees, a target is oblique; at more than about 78, the homography is one
// that went wild (refining it would only cost time).
constexpr double ObliqueView = 0.6, MinForeshortening = 0.2;

// Two found targets may cover this much of the smaller one's area.
constexpr double MaxOverlap = 0.2;

// Pairs found by place rather than by likeness alone: each frame feature is paired with the most alike of the
// target's features that the homography puts near it, so that text and patterns every page shares, which
// the ratio test must refuse, back the homography of the page they are on.
void GuidedPairs(const cv::Matx33d& h, const TargetFeatures& target, const std::vector<cv::KeyPoint>& points,
                 const cv::Mat& descriptors, cv::Size frame, double radius, int maxDistance,
                 std::vector<cv::Point2f>& ref, std::vector<cv::Point2f>& seen, std::vector<int>& rows) {
    ref.clear(), seen.clear(), rows.clear();
    std::vector<cv::Point2f> reference, projected;
    reference.reserve(target.keypoints.size());
    for (const cv::KeyPoint& k : target.keypoints) reference.push_back(k.pt);
    if (reference.empty()) return;
    cv::perspectiveTransform(reference, projected, cv::Mat(h));
    // The projected features in a grid of `radius` cells over the frame and one cell around it (those
    // further out are near no frame feature), kept as one array of rows sorted by cell.
    const float cell = static_cast<float>(radius);
    const int across = static_cast<int>(std::ceil(static_cast<float>(frame.width) / cell)) + 2;
    const int down = static_cast<int>(std::ceil(static_cast<float>(frame.height) / cell)) + 2;
    auto cellOf = [&](cv::Point2f p) -> int {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return -1;
        const int x = static_cast<int>(std::floor(p.x / cell)) + 1,
                  y = static_cast<int>(std::floor(p.y / cell)) + 1;
        return x < 0 || y < 0 || x >= across || y >= down ? -1 : y * across + x;
    };
    std::vector<int> start(static_cast<std::size_t>(across * down) + 1, 0), cells(projected.size());
    for (std::size_t i = 0; i < projected.size(); ++i)
        if ((cells[i] = cellOf(projected[i])) >= 0) ++start[static_cast<std::size_t>(cells[i]) + 1];
    for (std::size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<int> sorted(static_cast<std::size_t>(start.back())), fill(start.begin(), start.end() - 1);
    for (std::size_t i = 0; i < projected.size(); ++i)
        if (cells[i] >= 0)
            sorted[static_cast<std::size_t>(fill[static_cast<std::size_t>(cells[i])]++)] =
                static_cast<int>(i);
    for (std::size_t q = 0; q < points.size(); ++q) {
        const cv::Point2f p = points[q].pt;
        const int home = cellOf(p);
        if (home < 0) continue;
        int best = maxDistance + 1, bestRow = -1;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = home % across + dx, y = home / across + dy;
                if (x < 0 || y < 0 || x >= across || y >= down) continue;
                const auto c = static_cast<std::size_t>(y * across + x);
                for (int k = start[c]; k < start[c + 1]; ++k) {
                    const int row = sorted[static_cast<std::size_t>(k)];
                    const cv::Point2f d = projected[static_cast<std::size_t>(row)] - p;
                    if (d.x * d.x + d.y * d.y > cell * cell) continue;
                    const int distance = HammingMatcher::Distance(descriptors.ptr(static_cast<int>(q)),
                                                                  target.descriptors.ptr(row));
                    if (distance < best) best = distance, bestRow = row;
                }
            }
        if (bestRow >= 0)
            ref.push_back(reference[static_cast<std::size_t>(bestRow)]), seen.push_back(p),
                rows.push_back(bestRow);
    }
}

// The frame points of a sighting are followed from frame to frame with the places on the reference picture
// that its final homography gives them: where the features were found on the picture, those of slanted
// views a pixel or two off, would pull the follower's homography back towards a looser fit.
void PlaceOnReference(TargetSighting& s) {
    if (!s.framePoints.empty())
        cv::perspectiveTransform(s.framePoints, s.referencePoints, cv::Mat(s.homography.inv()));
}

// The area of the convex hull of some points.
double SpreadOf(const std::vector<cv::Point2f>& points) {
    if (points.size() < 3) return 0;
    std::vector<cv::Point2f> hull;
    cv::convexHull(points, hull);
    return cv::contourArea(hull);
}

} // namespace

TargetDetector::TargetDetector(std::shared_ptr<const TargetIndex> index)
    : TargetDetector(std::move(index), {}) {}

TargetDetector::TargetDetector(std::shared_ptr<const TargetIndex> index, Options options)
    : _index(std::move(index)), _options(options),
      _orb(cv::ORB::create(options.frameFeatures, 1.2f, 8, 19, 0, 2, cv::ORB::HARRIS_SCORE, 31, 15)),
      _matcher(_index->Descriptors()) {}

std::array<cv::Point2f, 4> TargetDetector::Corners(const cv::Matx33d& homography, cv::Size reference) {
    const cv::Vec3d ref[4] = {
        {0, 0, 1},
        {static_cast<double>(reference.width), 0, 1},
        {static_cast<double>(reference.width), static_cast<double>(reference.height), 1},
        {0, static_cast<double>(reference.height), 1}};
    std::array<cv::Point2f, 4> out;
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d p = homography * ref[i];
        const double w = std::abs(p[2]) > 1e-12 ? p[2] : 1e-12;
        out[i] = {static_cast<float>(p[0] / w), static_cast<float>(p[1] / w)};
    }
    return out;
}

bool TargetDetector::IsPlausible(const std::array<cv::Point2f, 4>& c, cv::Size frame) {
    // Convex and turning the way the reference does (a mirrored page is no page), not a sliver.
    for (int i = 0; i < 4; ++i)
        if (!(Cross(c[i], c[(i + 1) % 4], c[(i + 2) % 4]) > 0)) return false;
    const double area = QuadArea(c);
    if (area < 400) return false;
    for (int i = 0; i < 4; ++i) {
        const cv::Point2f side = c[(i + 1) % 4] - c[i];
        if (std::hypot(side.x, side.y) < 8) return false;
        // Far outside the frame means a homography that went wild.
        const float margin = 3.0f * static_cast<float>(std::max(frame.width, frame.height));
        if (std::abs(c[i].x) > margin || std::abs(c[i].y) > margin) return false;
    }
    // Opposite sides of a page seen at up to about 75 degrees stay within a factor of each other.
    for (int i = 0; i < 2; ++i) {
        const cv::Point2f a = c[(i + 1) % 4] - c[i], b = c[(i + 3) % 4] - c[(i + 2) % 4];
        const double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
        if (std::max(la, lb) > 6 * std::min(la, lb)) return false;
    }
    return true;
}

std::vector<TargetSighting> TargetDetector::Detect(const cv::Mat& gray, const std::vector<bool>& skip) {
    if (_index->Empty() || gray.empty() || gray.cols < 32 || gray.rows < 32) return {};
    const int side = std::max(gray.cols, gray.rows);
    if (side <= MaxDetectionSide) return DetectAtSize(gray, skip);
    // A large picture (a still photograph, a page's own picture) is looked at smaller: its features at full
    // size would be its finest details, which a reference picture of ReferenceSide pixels does not have.
    const double scale = static_cast<double>(MaxDetectionSide) / side;
    cv::Mat smaller;
    cv::resize(gray, smaller, cv::Size(), scale, scale, cv::INTER_AREA);
    std::vector<TargetSighting> found = DetectAtSize(smaller, skip);
    const cv::Matx33d back(1 / scale, 0, 0, 0, 1 / scale, 0, 0, 0, 1);
    for (TargetSighting& s : found) {
        s.homography = back * s.homography;
        const TargetFeatures& f = _index->Target(s.target).features;
        s.corners = Corners(s.homography, {f.width, f.height});
        for (cv::Point2f& p : s.framePoints) p *= static_cast<float>(1 / scale);
    }
    return found;
}

std::vector<TargetSighting> TargetDetector::DetectAtSize(const cv::Mat& gray, const std::vector<bool>& skip) {
    std::vector<TargetSighting> found;
    std::vector<cv::KeyPoint> points;
    cv::Mat descriptors;
    _orb->detectAndCompute(gray, cv::noArray(), points, descriptors);
    if (points.size() < static_cast<std::size_t>(_options.minSupport)) return found;
    _matcher.Match(descriptors, _nearest);

    // Per target, the frame points whose best match is clearly better than any match to another place.
    const std::size_t targets = _index->TargetCount();
    std::vector<std::vector<cv::Point2f>> refPoints(targets), framePoints(targets);
    for (std::size_t q = 0; q < _nearest.size(); ++q) {
        const HammingMatcher::Nearest& candidates = _nearest[q];
        const HammingMatcher::Neighbour& best = candidates[0];
        if (best.row < 0) continue;
        const std::size_t target = _index->TargetOfRow(best.row);
        if (target < skip.size() && skip[target]) continue;
        const cv::Point2f at = _index->KeypointOfRow(best.row).pt;
        // Rivals are matches on other targets: the same target's other views of a spot, or its repeated
        // patterns, are sorted out by the homography.
        int other = 256;
        for (std::size_t i = 1; i < candidates.size() && candidates[i].row >= 0; ++i)
            if (_index->TargetOfRow(candidates[i].row) != target) {
                other = candidates[i].distance;
                break;
            }
        if (static_cast<float>(best.distance) >= _options.ratio * static_cast<float>(other)) continue;
        refPoints[target].push_back(at);
        framePoints[target].push_back(points[q].pt);
    }

    // Only the targets with the most matches are worth a homography.
    std::vector<std::size_t> candidates;
    for (std::size_t t = 0; t < targets; ++t)
        if (refPoints[t].size() >= static_cast<std::size_t>(_options.minObliqueMatches))
            candidates.push_back(t);
    std::sort(candidates.begin(), candidates.end(),
              [&](std::size_t a, std::size_t b) { return refPoints[a].size() > refPoints[b].size(); });
    if (candidates.size() > static_cast<std::size_t>(_options.candidates))
        candidates.resize(static_cast<std::size_t>(_options.candidates));
    for (std::size_t t : candidates) {
        std::vector<unsigned char> inliers;
        const cv::Mat h = cv::findHomography(refPoints[t], framePoints[t], cv::RANSAC, _options.reprojection,
                                             inliers, 500, 0.995);
        if (h.empty()) continue;
        // A page seen steeply from the side matches few of its features that are unique among all pages; one
        // seen from the front that matches as few is more likely another page sharing its layout.
        const TargetFeatures& f = _index->Target(t).features;
        const double foreshortening = Foreshortening(cv::Matx33d(h), {f.width, f.height});
        if (foreshortening < MinForeshortening) continue;
        const long agreeing = std::count(inliers.begin(), inliers.end(), 1);
        if (agreeing < (foreshortening < ObliqueView ? _options.minObliqueMatches : _options.minMatches))
            continue;
        // The first homography, from the few pairs that are unique among all targets, is refined on the pairs
        // it places (three times, each placing them better), and must then be backed widely.
        TargetSighting s;
        s.target = t;
        s.homography = cv::Matx33d(h);
        std::vector<cv::Point2f> ref, seen;
        std::vector<int> rows, agreeingRows;
        bool backed = true;
        for (double radius : {20.0, 8.0, 4.0}) {
            GuidedPairs(s.homography, f, points, descriptors, gray.size(), radius, _options.guidedDistance,
                        ref, seen, rows);
            if (ref.size() < static_cast<std::size_t>(_options.minSupport)) {
                backed = false;
                break;
            }
            std::vector<unsigned char> agree;
            // The pairs a homography places are mostly right: MAGSAC++ fits them in a few samples, and more
            // exactly than a plain RANSAC threshold.
            const cv::Mat refined = cv::findHomography(ref, seen, cv::USAC_MAGSAC, 3, agree, 300, 0.995);
            if (refined.empty()) {
                backed = false;
                break;
            }
            s.homography = cv::Matx33d(refined);
            s.referencePoints.clear(), s.framePoints.clear(), agreeingRows.clear();
            for (std::size_t i = 0; i < agree.size(); ++i)
                if (agree[i])
                    s.referencePoints.push_back(ref[i]), s.framePoints.push_back(seen[i]),
                        agreeingRows.push_back(rows[i]);
        }
        if (!backed || s.Support() < _options.minSupport) continue;
        // The final fit is least squares over the agreeing pairs, steadier than RANSAC's best sample; over
        // the features placed straight on the reference picture when there are enough of them, since those
        // the slanted views gave are placed less exactly.
        std::vector<cv::Point2f> exactRef, exactSeen;
        for (std::size_t i = 0; i < agreeingRows.size(); ++i)
            if (f.keypoints[static_cast<std::size_t>(agreeingRows[i])].class_id == TargetTrainer::FineView)
                exactRef.push_back(s.referencePoints[i]), exactSeen.push_back(s.framePoints[i]);
        const bool exact = exactRef.size() >= static_cast<std::size_t>(_options.minSupport);
        // Pairs more than a pixel and a half off are left out of it.
        if (const cv::Mat fitted = cv::findHomography(exact ? exactRef : s.referencePoints,
                                                      exact ? exactSeen : s.framePoints, cv::RANSAC, 1.5);
            !fitted.empty())
            s.homography = cv::Matx33d(fitted);
        if (SpreadOf(s.referencePoints) < _options.minSpread * f.width * f.height) continue;
        s.corners = Corners(s.homography, {f.width, f.height});
        if (!IsPlausible(s.corners, gray.size())) continue;
        // Pages printed from one template agree with each other's homography on everything the template
        // repeats; what tells them apart is what they show inside it.
        const TargetLook::Resemblance look = _index->Look(t).Compare(gray, s.homography, f, _index->Looks());
        if (look.alike < _options.minLookCells || look.Part() < _options.minLook ||
            look.OwnContentPart() < _options.minOwnContent)
            continue;
        s.alikeCells = look.alike;
        PlaceOnReference(s);
        found.push_back(std::move(s));
    }
    // Two targets over the same part of the frame: the one the frame resembles more is what the camera sees
    // (printed pages lie side by side, a fifth of one over another at most).
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.alikeCells > b.alikeCells; });
    std::vector<TargetSighting> kept;
    for (auto& s : found) {
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const TargetSighting& k) {
            return Overlap(k.corners, s.corners) > MaxOverlap;
        });
        if (!covered) kept.push_back(std::move(s));
    }
    return kept;
}

} // namespace Sdk::Ar
