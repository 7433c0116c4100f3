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
    for (const ImageTarget* target : _targets) {
        _placeColumns = std::max(_placeColumns, static_cast<int>(target->features.width / PlaceCell) + 1);
        _placeRows = std::max(_placeRows, static_cast<int>(target->features.height / PlaceCell) + 1);
    }
    auto cellOf = [&](const cv::Point2f& p) {
        const int x = std::clamp(static_cast<int>(p.x / PlaceCell), 0, _placeColumns - 1),
                  y = std::clamp(static_cast<int>(p.y / PlaceCell), 0, _placeRows - 1);
        return static_cast<std::size_t>(y * _placeColumns + x);
    };
    _placeStart.assign(static_cast<std::size_t>(_placeColumns * _placeRows) + 1, 0);
    for (std::size_t r = 0; r < _rows.size(); ++r)
        ++_placeStart[cellOf(KeypointOfRow(static_cast<int>(r)).pt) + 1];
    for (std::size_t c = 1; c < _placeStart.size(); ++c) _placeStart[c] += _placeStart[c - 1];
    _placed.resize(_rows.size());
    std::vector<std::size_t> fill(_placeStart.begin(), _placeStart.end() - 1);
    for (std::size_t r = 0; r < _rows.size(); ++r)
        _placed[fill[cellOf(KeypointOfRow(static_cast<int>(r)).pt)]++] = static_cast<int>(r);
}

std::size_t TargetIndex::Find(std::string_view name) const {
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]->name == name) return i;
    return _targets.size();
}

} // namespace Sdk::Ar
