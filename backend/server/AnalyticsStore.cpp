#include "backend/server/AnalyticsStore.h"

#include "backend/server/UtcClock.h"

namespace Backend {

std::optional<std::int64_t> AnalyticsStore::Add(const std::string& body) {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("INSERT INTO analytics(received, body) VALUES(?, ?) RETURNING id");
    statement.Bind(1, UtcClock::Now()).Bind(2, body);
    if (!statement.Step()) return std::nullopt;
    auto id = statement.Int(0);
    statement.Run();
    return id;
}

std::vector<std::string> AnalyticsStore::All() const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT body FROM analytics ORDER BY id");
    std::vector<std::string> bodies;
    while (statement.Step()) bodies.emplace_back(statement.Text(0));
    return bodies;
}

} // namespace Backend
