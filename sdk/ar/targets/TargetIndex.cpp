/*
 * Flattens the datasets into one descriptor matrix whose row numbers match _rows, so a matched row
 * leads back to its target and keypoint. That holds only while each target has one descriptor row
 * per keypoint.
 */
#include "sdk/ar/targets/TargetIndex.h"

namespace Sdk::Ar {

TargetIndex::TargetIndex(std::vector<std::shared_ptr<const DataSet>> dataSets)
    : _dataSets(std::move(dataSets)) {
    std::vector<cv::Mat> blocks;
    for (const auto& set : _dataSets)
        for (const ImageTarget& target : set->Targets()) {
            const std::size_t index = _targets.size();
            _targets.push_back(&target);
            for (std::size_t k = 0; k < target.features.Count(); ++k) _rows.push_back({index, k});
            if (!target.features.descriptors.empty()) blocks.push_back(target.features.descriptors);
        }
    if (!blocks.empty()) cv::vconcat(blocks, _descriptors);
    for (const ImageTarget* target : _targets) _looks.emplace_back(target->features.look);
    // Needs every look built first, since each is compared with all the others.
    for (TargetLook& look : _looks) look.FindLayout(_looks);
}

std::size_t TargetIndex::Find(std::string_view name) const {
    // The first match wins, so a name in two datasets gives the earlier one's target.
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]->name == name) return i;
    return _targets.size();
}

} // namespace Sdk::Ar
