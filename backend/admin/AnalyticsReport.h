#pragma once
#include "backend/server/AnalyticsStore.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

// What a fair's organiser reads from the events: how many of each kind and each day, and what was
// scanned, favourited, carted and recommended most, with the median time spent on a wine sheet.
class AnalyticsReport {
public:
    static constexpr std::size_t TopCount = 10;

    struct Ranked {
        std::string name;
        std::int64_t count = 0;
        bool operator==(const Ranked&) const = default;
    };

    static AnalyticsReport From(const std::vector<AnalyticsStore::Stored>& events);

    std::int64_t events = 0;
    std::int64_t unreadable = 0; // stored before the events were checked, or by hand
    std::map<std::string, std::int64_t> perKind;
    std::map<std::string, std::int64_t> perDay; // "2026-12-23", UTC
    std::vector<Ranked> topScanned;             // page targets and recognised labels
    std::vector<Ranked> topFavourited;          // additions only
    std::vector<Ranked> topCarted;
    std::vector<Ranked> topRecommended;
    std::optional<double> medianSheetSeconds;

    std::string Table() const;
    std::string Json() const;
};

} // namespace Backend
