#pragma once
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "backend/recognition/HammingLsh.h"

namespace Backend {

// A recognition target: its name and its metadata text (empty, or the JSON of similar labels).
struct LabelTarget {
    std::string name;
    std::string metadata;
};

// Labels indexed by their image features (ORB keypoints). A query's features vote for the labels they
// match unambiguously; the best voted labels must then be confirmed by a homography that most of their
// matches agree with, spread over the label, so that a label that is not in the index finds nothing.
// Filled by one thread (Add, then Build), then queried by many.
class LabelIndex {
public:
    // Labels are indexed at this height (and a smaller one) whatever the size of the picture given.
    static constexpr int LabelHeight = 320;

    void Add(LabelTarget target, const cv::Mat& picture);
    // Indexes the features added since the last call.
    void Build();
    // The label seen in the picture (grey or RGB), or nothing.
    std::optional<LabelTarget> Find(const cv::Mat& picture) const;
    // Labels added (each is indexed at two sizes).
    std::size_t Size() const { return _labels.size() / 2; }

private:
    struct Label {
        LabelTarget target;
        cv::Size size;
        int firstRow = 0, rows = 0;
    };

    std::vector<Label> _labels;
    cv::Mat _descriptors;             // one row per keypoint of every label
    std::vector<cv::Point2f> _points; // the keypoint of each row, in its label
    std::vector<int> _owner;          // the label of each row
    HammingLsh _hashes;               // of every row
    int _hashed = 0;                  // rows hashed so far
};

} // namespace Backend
