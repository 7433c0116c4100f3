#include "backend/recognition/LabelIndex.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include <opencv2/calib3d.hpp>
#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

namespace Backend {
namespace {

// Colours are compared by areas this many.
const cv::Size TintSize{6, 10};

constexpr int LabelFeatures = 400, QueryFeatures = 1800;
// Each label is indexed as the camera sees it frontally and turned about 45° (its width squeezed), near and
// far: scale, then width and height factors of the picture the features are taken from.
constexpr double Views[][3] = {{1, 1, 1}, {0.55, 1, 1}, {1, 0.7, 1}, {0.55, 0.7, 1}};
// A photo never shows a label as sharp as it is drawn (focus, the JPEG, the frame brought down and the query
// brought up again): the label's features are taken from it softened by this blur, in pixels of the view,
// so that they describe what a camera sees.
constexpr double ViewBlur = 1.0;
// A far label's features are smaller than the detector's patch: a smaller query is matched brought up to
// this longer side.
constexpr int QuerySide = 960;
// A query feature matches its nearest label when it is this near, and this much nearer than any other
// label's nearest.
constexpr int MatchDistance = 64;
constexpr double Ratio = 0.95;
constexpr int MinVotes = 8;
constexpr std::size_t Candidates = 6;
constexpr double VoteStripes = 4;
// Two labels confirmed with this share of each other's inliers are matched about equally well.
constexpr double Ambiguous = 0.8;

// The label as the homography shows it: at least this many pixels, opposite sides at most this many times
// as long as each other.
constexpr double MinSeenArea = 30 * 30, MaxSideRatio = 4;
// The blur, in pixels of the look, whose light is taken out as coarse.
constexpr double CoarseSigma = 3;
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

// The label's colours, by areas, whatever their light: each pixel's share of red, green and blue.
cv::Mat Tint(const cv::Mat& look) {
    cv::Mat coarse, sum;
    cv::resize(look, coarse, TintSize, 0, 0, cv::INTER_AREA);
    coarse.convertTo(coarse, CV_32FC3);
    cv::transform(coarse, sum, cv::Matx13f(1, 1, 1));
    std::vector<cv::Mat> channels;
    cv::split(coarse, channels);
    for (auto& c : channels) c /= (sum + 24); // dark pixels have no colour to speak of
    cv::merge(channels, coarse);
    return coarse;
}

// Scales pixels of a picture `from` big to pixels of one `to` big, as resizing does: pixel centres at
// whole coordinates, the pictures' edges matching.
cv::Mat Scaling(cv::Size from, cv::Size to) {
    double x = double(to.width) / from.width, y = double(to.height) / from.height;
    return cv::Mat(cv::Matx33d(x, 0, 0.5 * x - 0.5, 0, y, 0.5 * y - 0.5, 0, 0, 1));
}

// The outer corners of a picture's pixels.
std::array<cv::Point2f, 4> Corners(cv::Size size) {
    const float w = float(size.width) - 0.5f, h = float(size.height) - 0.5f;
    return {cv::Point2f{-0.5f, -0.5f}, {w, -0.5f}, {w, h}, {-0.5f, h}};
}

// The label's outer corners where the homography shows them.
std::vector<cv::Point2f> Seen(const cv::Mat& homography, cv::Size label) {
    auto around = Corners(label);
    std::vector<cv::Point2f> seen;
    cv::perspectiveTransform(std::vector<cv::Point2f>(around.begin(), around.end()), seen, homography);
    return seen;
}

// How many of the query's features lie on the label where the homography shows it.
int FeaturesWithin(const std::vector<cv::KeyPoint>& keypoints, const cv::Mat& homography, cv::Size label) {
    auto seen = Seen(homography, label);
    int inside = 0;
    for (const auto& k : keypoints) inside += cv::pointPolygonTest(seen, k.pt, false) >= 0;
    return inside;
}

// Whether the homography shows the label as a camera would: its corners a convex quadrilateral turning the
// same way as the label's (not mirrored), not a sliver, of a size a label can have in a query picture.
bool Plausible(const cv::Mat& homography, cv::Size label) {
    auto around = Corners(label);
    std::vector<cv::Point2f> corners(around.begin(), around.end()), seen = Seen(homography, label);
    if (!cv::isContourConvex(seen)) return false;
    double area = cv::contourArea(seen, true);
    if (area * cv::contourArea(corners, true) <= 0 || std::abs(area) < MinSeenArea) return false;
    for (int k = 0; k < 2; ++k) {
        double a = cv::norm(seen[k] - seen[k + 1]), b = cv::norm(seen[k + 2] - seen[(k + 3) % 4]);
        if (std::min(a, b) * MaxSideRatio < std::max(a, b)) return false;
    }
    return true;
}

// How tall the homography shows the label: the mean of its left and right sides.
double SeenHeight(const cv::Mat& homography, cv::Size label) {
    auto seen = Seen(homography, label);
    return (cv::norm(seen[3] - seen[0]) + cv::norm(seen[2] - seen[1])) / 2;
}

// Where the matches (label to picture) say the label is, with the matches that agree marked. A homography
// fitted to matches crowded on one part of the label (its words, a band of mosaic) may fold or stretch the
// rest; a label at a shopper's distance is seen nearly affinely, so an affine fit of the same matches then
// stands in, for the alignment on the label's shape to refine. Empty when neither is plausible.
cv::Mat Locate(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to, cv::Size label,
               std::vector<unsigned char>& agree) {
    cv::Mat h = cv::findHomography(from, to, cv::RANSAC, 5.0, agree, 2000, 0.995);
    if (!h.empty() && Plausible(h, label)) return h;
    cv::Mat affine = cv::estimateAffine2D(from, to, agree, cv::RANSAC, 5.0, 2000, 0.995);
    if (affine.empty()) return {};
    h = cv::Mat::eye(3, 3, CV_64F);
    affine.copyTo(h.rowRange(0, 2));
    return Plausible(h, label) ? h : cv::Mat();
}

} // namespace

bool LabelIndex::Evidence::Confirms() const {
    // The words of another label, or its layout, may agree with a homography and correlate in grey; its
    // motif and its colours by areas tell it apart.
    if (alignment < 0.5 || resemblance < 0.3 || motif < 0.6 || tint > 0.03) return false;
    if (!large) {
        // Seen small, the drawings are blurred and the picture holds few features: a label alike in looks
        // yields only the few features of the words they share among the many seen on it. Few inliers may be
        // chance: then the label must match closer.
        if (share < 0.007) return false;
        return inliers >= 12 || (inliers >= 10 && tint <= 0.02) ||
               (inliers >= FewestInliers && tint <= 0.015 && resemblance >= 0.65);
    }
    // Seen at least as large as indexed, the label holds most of the picture's features, so their share of
    // inliers tells little, and every drawing shows: a label that only looks alike (the same estate, colours
    // and kind of motif) matches as many features as a label seen badly. The label must then look closely
    // like it, or agree on more features than the words and signs of a look-alike give.
    return inliers >= 20 || (inliers >= 9 && share >= 0.012) ||
           (inliers >= FewestInliers && motif >= 0.82 && resemblance >= 0.7 && alignment >= 0.8 &&
            tint <= 0.025);
}

double LabelIndex::Align(const cv::Mat& grey, cv::Mat& homography, const cv::Mat& shape, cv::Size label) {
    cv::Mat toPicture = homography * Scaling(shape.size(), label), seen;
    cv::warpPerspective(grey, seen, toPicture, shape.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    cv::Mat warp = cv::Mat::eye(3, 3, CV_32F);
    double correlation;
    try {
        correlation = cv::findTransformECC(shape, seen, warp, cv::MOTION_HOMOGRAPHY,
                                           {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 1e-4},
                                           cv::noArray(), 3);
    } catch (const cv::Exception&) {
        return -1; // a flat picture, or no alignment converged
    }
    cv::Mat w;
    warp.convertTo(w, CV_64F);
    homography = toPicture * w * Scaling(label, shape.size());
    return correlation;
}

void LabelIndex::Compare(const cv::Mat& picture, const cv::Mat& homography, const Target& target,
                         Evidence& evidence) {
    cv::Mat toPicture = homography * Scaling(LookSize * Fine, target.size);
    cv::Mat fine, seen;
    cv::warpPerspective(picture, fine, toPicture, LookSize * Fine, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    cv::resize(fine, seen, LookSize, 0, 0, cv::INTER_AREA);
    cv::Mat score;
    cv::matchTemplate(Detail(seen), target.look, score, cv::TM_CCOEFF_NORMED);
    evidence.resemblance = double(score.at<float>(0, 0));
    // The motif stands in the upper part of every label, under the top border.
    const cv::Rect top(0, 3, LookSize.width, 16);
    cv::matchTemplate(Detail(seen)(top), target.look(top), score, cv::TM_CCOEFF_NORMED);
    evidence.motif = double(score.at<float>(0, 0));
    evidence.tint = cv::norm(Tint(seen), target.tint, cv::NORM_L1) / (TintSize.area() * 3);
}

void LabelIndex::Add(LabelTarget target, const cv::Mat& picture) {
    std::vector<std::pair<LabelTarget, cv::Mat>> one;
    one.emplace_back(std::move(target), picture);
    Add(std::move(one));
}

void LabelIndex::Add(std::vector<std::pair<LabelTarget, cv::Mat>> labels) {
    struct Features {
        Target target;
        cv::Mat descriptors;
        std::vector<cv::Point2f> points;
    };
    std::vector<Features> found(labels.size());
    // Each label on its own: the sample catalogue's labels are indexed before the first answer.
    cv::parallel_for_(cv::Range(0, int(labels.size())), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            const cv::Mat& picture = labels[std::size_t(i)].second;
            if (picture.empty()) continue;
            auto& f = found[std::size_t(i)];
            cv::Mat grey = Grey(picture), look;
            cv::resize(Colour(picture), look, LookSize, 0, 0, cv::INTER_AREA);
            const double largest = double(LabelHeight) / grey.rows;
            f.target.size = {int(grey.cols * largest), LabelHeight};
            f.target.look = Detail(look);
            f.target.tint = Tint(look);
            cv::resize(grey, f.target.shape, ShapeSize, 0, 0, cv::INTER_AREA);
            cv::resize(grey, f.target.fineShape, ShapeSize * 2, 0, 0, cv::INTER_AREA);
            for (const auto& view : Views) {
                double fx = largest * view[0] * view[1], fy = largest * view[0] * view[2];
                cv::Mat sized;
                cv::resize(grey, sized, {}, fx, fy, fx < 1 ? cv::INTER_AREA : cv::INTER_LINEAR);
                cv::GaussianBlur(sized, sized, {0, 0}, ViewBlur);
                std::vector<cv::KeyPoint> keypoints;
                cv::Mat descriptors;
                Detect(sized, LabelFeatures, keypoints, descriptors);
                if (keypoints.empty()) continue;
                f.descriptors.push_back(descriptors);
                for (const auto& k : keypoints)
                    f.points.push_back({float(k.pt.x * largest / fx), float(k.pt.y * largest / fy)});
            }
        }
    });
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].second.empty()) continue;
        auto& f = found[i];
        const int owner = int(_targets.size());
        f.target.label = std::move(labels[i].first);
        f.target.firstRow = _descriptors.rows;
        if (!f.descriptors.empty()) _descriptors.push_back(f.descriptors);
        f.target.endRow = _descriptors.rows;
        _points.insert(_points.end(), f.points.begin(), f.points.end());
        _owner.insert(_owner.end(), f.points.size(), owner);
        _targets.push_back(std::move(f.target));
    }
}

std::size_t LabelIndex::MarkAlike(double minResemblance) {
    // The looks as rows of unit length without their mean: the products of the rows are the correlations.
    cv::Mat looks(int(_targets.size()), LookSize.area() * 3, CV_32F);
    for (std::size_t t = 0; t < _targets.size(); ++t) {
        cv::Mat row = looks.row(int(t));
        _targets[t].look.reshape(1, 1).copyTo(row);
        row -= cv::mean(row)[0];
        row /= std::max(cv::norm(row), 1e-6);
    }
    cv::Mat correlations = looks * looks.t();
    std::vector<std::vector<std::string>> alike(_targets.size());
    for (int a = 0; a < looks.rows; ++a)
        for (int b = 0; b < looks.rows; ++b)
            if (a != b && correlations.at<float>(a, b) >= minResemblance)
                alike[std::size_t(a)].push_back(_targets[std::size_t(b)].label.Eans().front());
    std::size_t marked = 0;
    for (std::size_t t = 0; t < _targets.size(); ++t) {
        auto& label = _targets[t].label;
        if (alike[t].empty() || !label.metadata.empty()) continue;
        alike[t].insert(alike[t].begin(), label.Eans().front());
        label.metadata = LabelTarget::SimilarMetadata(alike[t]);
        ++marked;
    }
    return marked;
}

void LabelIndex::Build() {
    _hashes.Build(_descriptors);
    _hashed = _descriptors.rows;
}

std::optional<LabelMatch> LabelIndex::Find(const cv::Mat& picture) const {
    if (_hashed == 0 || picture.empty()) return std::nullopt;
    cv::Mat colour = Colour(picture);
    double up = double(QuerySide) / std::max(colour.cols, colour.rows);
    if (up > 1) cv::resize(colour, colour, {}, up, up, cv::INTER_LINEAR);
    std::vector<cv::KeyPoint> keypoints;
    cv::Mat descriptors;
    cv::Mat grey = Grey(colour);
    Detect(grey, QueryFeatures, keypoints, descriptors);
    if (keypoints.empty()) return std::nullopt;

    // Each query feature, matched once against all labels, votes for its label if it is a distinct match.
    std::vector<Nearest> nearest(std::size_t(descriptors.rows));
    // In stripes on several threads: the loop waits on memory, for rows scattered over the whole index.
    cv::parallel_for_(
        cv::Range(0, descriptors.rows),
        [&](const cv::Range& range) {
            for (int i = range.start; i < range.end; ++i) {
                const std::uint8_t* query = descriptors.ptr(i);
                auto& n = nearest[std::size_t(i)];
                _hashes.ForEachCandidate(query, [&](int row) {
                    n.Offer(row, _owner[std::size_t(row)],
                            HammingLsh::Distance(query, _descriptors.ptr(row)));
                });
            }
        },
        VoteStripes);
    std::unordered_map<int, int> votes;
    for (const auto& n : nearest)
        if (n.Distinct()) ++votes[n.target];
    std::vector<std::pair<int, int>> voted; // votes, target
    for (auto [target, count] : votes)
        if (count >= MinVotes) voted.push_back({count, target});
    std::sort(voted.rbegin(), voted.rend());
    if (voted.size() > Candidates) voted.resize(Candidates);
    struct Confirmed {
        int target, inliers;
        cv::Mat homography;
    };
    std::vector<Confirmed> confirmed;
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
        if (int(from.size()) < MinVotes) continue;
        std::vector<unsigned char> mask;
        cv::Mat h = Locate(from, to, candidate.size, mask);
        if (h.empty()) continue;
        // The matches agree on where the label is; what is there must also look like it, or they are the
        // words or signs another label shares.
        Evidence evidence;
        evidence.inliers = int(std::count(mask.begin(), mask.end(), 1));
        if (evidence.inliers < Evidence::FewestInliers) continue; // no alignment can make up for them
        evidence.alignment = Align(grey, h, candidate.shape, candidate.size);
        if (!Plausible(h, candidate.size)) continue;
        Compare(colour, h, candidate, evidence);
        evidence.share = double(evidence.inliers) / std::max(FeaturesWithin(keypoints, h, candidate.size), 1);
        evidence.large = SeenHeight(h, candidate.size) >= LabelHeight;
        if (evidence.Confirms()) confirmed.push_back({target, evidence.inliers, h});
    }
    if (confirmed.empty()) return std::nullopt;
    std::sort(confirmed.begin(), confirmed.end(),
              [](const Confirmed& a, const Confirmed& b) { return a.inliers > b.inliers; });
    auto& best = confirmed.front();
    LabelMatch match{_targets[std::size_t(best.target)].label, {}};
    // Two labels confirmed almost as well: better no answer than perhaps the wrong wine.
    if (confirmed.size() > 1 && confirmed[1].inliers >= Ambiguous * best.inliers) return std::nullopt;
    // Where the label is, to a pixel: aligned once more, on a finer shape.
    const auto& found = _targets[std::size_t(best.target)];
    cv::Mat placed = best.homography.clone();
    if (Align(grey, placed, found.fineShape, found.size) >= 0 && Plausible(placed, found.size))
        best.homography = placed;
    // In the pixels of the picture given, which the query may have been brought up from.
    auto seen = Seen(best.homography, found.size);
    const float down = up > 1 ? float(1 / up) : 1.f;
    for (std::size_t k = 0; k < 4; ++k)
        match.corners[k] = (seen[k] + cv::Point2f(0.5f, 0.5f)) * down - cv::Point2f(0.5f, 0.5f);
    return match;
}

} // namespace Backend
