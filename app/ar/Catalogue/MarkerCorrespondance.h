#pragma once
#include <optional>
#include <string>
#include <vector>

// Which catalogue each coded marker selects: entry i is the dataset of the marker numbered i + 1.
struct MarkerCorrespondance {
    std::vector<std::string> markerDataSet;

    // The dataset of marker `instance`; none for a number without an entry or an entry left empty.
    std::optional<std::string> DataSetOf(int instance) const {
        if (instance < 1 || static_cast<std::size_t>(instance) > markerDataSet.size()) return std::nullopt;
        const std::string& name = markerDataSet[static_cast<std::size_t>(instance) - 1];
        if (name.empty()) return std::nullopt;
        return name;
    }
};
