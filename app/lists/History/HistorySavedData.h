#pragma once
#include <string>
#include <vector>

namespace History {

// The stored consultation history: the EANs, most recent first.
struct HistorySavedData {
    std::vector<std::string> data;
};

} // namespace History
