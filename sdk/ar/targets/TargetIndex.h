#pragma once
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/TargetLook.h"

#include <memory>
#include <opencv2/features2d.hpp>

namespace Sdk::Ar {

// The descriptors of every target of the active datasets in one matcher, each row remembering its target
// and keypoint. Made once per change of the active datasets and then only read, by any thread.
class TargetIndex {
public:
    explicit TargetIndex(std::vector<std::shared_ptr<const DataSet>> dataSets);

    std::size_t TargetCount() const { return _targets.size(); }
    const ImageTarget& Target(std::size_t i) const { return *_targets[i]; }
    // The target index of a name among the active datasets, or TargetCount() when none has it.
    std::size_t Find(std::string_view name) const;
    std::size_t TargetOfRow(int row) const { return _rows[static_cast<std::size_t>(row)].target; }
    const cv::KeyPoint& KeypointOfRow(int row) const {
        const Row& r = _rows[static_cast<std::size_t>(row)];
        return _targets[r.target]->features.keypoints[r.keypoint];
    }
    const cv::Mat& Descriptors() const { return _descriptors; }
    // Every target's small picture cut into cells, which a sighting must resemble.
    const TargetLook& Look(std::size_t target) const { return _looks[target]; }
    const std::vector<TargetLook>& Looks() const { return _looks; }
    bool Empty() const { return _rows.empty(); }

private:
    struct Row {
        std::size_t target, keypoint;
    };
    std::vector<std::shared_ptr<const DataSet>> _dataSets;
    std::vector<const ImageTarget*> _targets;
    std::vector<Row> _rows;
    cv::Mat _descriptors;
    std::vector<TargetLook> _looks;
};

} // namespace Sdk::Ar
