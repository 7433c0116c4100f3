/*
 * Appends event bodies with their time of receipt to the analytics table and reads them back
 * ordered by id, without parsing them.
 */
#include "backend/server/AnalyticsStore.h"

#include "backend/server/UtcClock.h"

namespace Backend {

std::optional<std::int64_t> AnalyticsStore::Add(const std::string& body) {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("INSERT INTO analytics(received, body) VALUES(?, ?) RETURNING id");
    statement.Bind(1, UtcClock::Now()).Bind(2, body);
    if (!statement.Step()) return std::nullopt;
    // Read while the row given by RETURNING is current, before the statement is run on.
    auto id = statement.Int(0);
    statement.Run();
    return id;
}

std::vector<std::string> AnalyticsStore::All() const {
    std::vector<std::string> bodies;
    for (auto& event : AllWithTimes()) bodies.push_back(std::move(event.body));
    return bodies;
}

std::vector<AnalyticsStore::Stored> AnalyticsStore::AllWithTimes() const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT received, body FROM analytics ORDER BY id");
    std::vector<Stored> events;
    // Each text is copied into a string, because SQLite's column text does not outlive the next
    // step.
    while (statement.Step())
        events.push_back({std::string(statement.Text(0)), std::string(statement.Text(1))});
    return events;
}

} // namespace Backend
