#pragma once
#include "sdk/ar/targets/DataSet.h"
#include "sdk/ar/targets/TargetLook.h"

#include <algorithm>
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
    const TargetLook& Look(std::size_t target) const { return _looks[target]; }
    const std::vector<TargetLook>& Looks() const { return _looks; }
    bool Empty() const { return _rows.empty(); }

    // The rows of every target whose keypoints lie within PlaceCell pixels (or a little more) of `at` on
    // their reference picture: pictures laid out from one template have their shared parts at the same
    // place, which is how a pair's likeness to another target at that place is judged.
    static constexpr float PlaceCell = 10;
    template <class Visit> void ForRowsNear(cv::Point2f at, Visit visit) const {
        const int x = static_cast<int>(at.x / PlaceCell), y = static_cast<int>(at.y / PlaceCell);
        for (int cy = std::max(0, y - 1); cy <= std::min(_placeRows - 1, y + 1); ++cy)
            for (int cx = std::max(0, x - 1); cx <= std::min(_placeColumns - 1, x + 1); ++cx) {
                const auto cell = static_cast<std::size_t>(cy * _placeColumns + cx);
                for (std::size_t i = _placeStart[cell]; i < _placeStart[cell + 1]; ++i) visit(_placed[i]);
            }
    }

private:
    struct Row {
        std::size_t target, keypoint;
    };
    std::vector<std::shared_ptr<const DataSet>> _dataSets;
    std::vector<const ImageTarget*> _targets;
    std::vector<Row> _rows;
    cv::Mat _descriptors;
    std::vector<TargetLook> _looks;
    // The rows sorted by their keypoint's cell of PlaceCell pixels over the reference pictures.
    int _placeColumns = 0, _placeRows = 0;
    std::vector<std::size_t> _placeStart;
    std::vector<int> _placed;
};

} // namespace Sdk::Ar
