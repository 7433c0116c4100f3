#pragma once
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <opencv2/core.hpp>

#include "backend/recognition/HammingLsh.h"
#include "backend/recognition/LabelTarget.h"

namespace Backend {

// A label found in a picture: its target and its corners there (top left, top right, bottom right, bottom
// left of the label), in the picture's pixels.
struct LabelMatch {
    LabelTarget target;
    std::array<cv::Point2f, 4> corners;
};

// Labels indexed by their image features (ORB keypoints). Each feature of a query is matched once against
// every label's features (each label seen frontally and turned, near and far) through the hash tables, and
// counts for a label only when that label is nearer than any other. The most voted labels must then be
// confirmed by a homography that their matches agree with, refined on the label's shape, and the part of the
// picture it points to must look like the label (colours, motif, drawings), so that a label that is not in
// the index, even one with the same words, finds nothing. Filled by one thread (Add, then Build), then
// queried by many.
class LabelIndex {
public:
    // Labels are indexed at this height (and a smaller one) whatever the size of the picture given.
    static constexpr int LabelHeight = 320;

    void Add(LabelTarget target, const cv::Mat& picture);
    // Many at once, their features found in parallel.
    void Add(std::vector<std::pair<LabelTarget, cv::Mat>> labels);
    // Indexes the features added since the last call.
    void Build();
    // Gives each label without metadata that looks like others (their looks correlate this well) the
    // metadata of that set of labels, its own EAN first: a shopper cannot be told which of them is seen.
    // Gives how many labels were marked.
    std::size_t MarkAlike(double minResemblance);
    // The label seen in the picture (grey or RGB), or nothing.
    std::optional<LabelMatch> Find(const cv::Mat& picture) const;
    std::size_t Size() const { return _targets.size(); }

private:
    struct Target {
        LabelTarget label;
        cv::Size size;     // of the larger of its two pictures, whose pixels the feature points are in
        cv::Mat look;      // the label's colours, LookSize, without their coarse light
        cv::Mat shape;     // the label in grey, ShapeSize
        cv::Mat fineShape; // and twice as fine
        cv::Mat tint;      // the label's colours by areas (Tint)
        int firstRow = 0, endRow = 0; // its rows of _descriptors
    };
    inline static const cv::Size LookSize{24, 40}, ShapeSize{48, 80};

    // Refines the homography so that the picture (grey), brought back to the label (of that size), correlates
    // best with its shape (the label in grey, smaller); gives that correlation, or -1 when the refinement
    // fails (the homography is then kept).
    static double Align(const cv::Mat& grey, cv::Mat& homography, const cv::Mat& shape, cv::Size label);

    // What confirms a candidate label.
    struct Evidence {
        int inliers = 0;        // matches the homography agrees with
        double resemblance = 0; // of the drawings in colour (Compare)
        double motif = 0;       // resemblance of the upper part, where the motif is (Compare)
        double share = 0;       // inliers per query feature on the label as the homography shows it
        double tint = 1;        // mean difference of the colours' shares by areas (Compare)
        double alignment = 0;   // of the grey shape (Align)
        bool large = false;     // seen at least as tall as indexed (LabelHeight)
        // No label is confirmed on fewer inliers.
        static constexpr int FewestInliers = 8;
        bool Confirms() const;
    };

    // How much the part of the picture (RGB) that the homography shows the target at looks like it: a
    // correlation of their looks, and how far apart their colours are. The part is sampled finer than the
    // look, then averaged down, so that the label's fine print does not alias.
    static void Compare(const cv::Mat& picture, const cv::Mat& homography, const Target& target,
                        Evidence& evidence);

    std::vector<Target> _targets;
    cv::Mat _descriptors;             // one row per keypoint of every label, at both sizes
    std::vector<cv::Point2f> _points; // the keypoint of each row, in its label's larger picture
    std::vector<int> _owner;          // the target of each row
    HammingLsh _hashes;               // of every row, as of the last Build
    int _hashed = 0;                  // rows hashed so far
};

} // namespace Backend
