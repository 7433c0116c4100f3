#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/storage/ConnectionPool.h"

namespace Backend {

// The analytics events received, in arrival order.
class AnalyticsStore {
public:
    struct Stored {
        std::string received; // UTC, "2026-12-23T02:40:00Z"
        std::string body;
    };

    explicit AnalyticsStore(ConnectionPool& pool) : _pool(pool) {}

    // The new event's number.
    std::optional<std::int64_t> Add(const std::string& body);
    std::vector<std::string> All() const;
    std::vector<Stored> AllWithTimes() const;

private:
    ConnectionPool& _pool;
};

} // namespace Backend
