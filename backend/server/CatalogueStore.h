#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/catalogue/SampleWine.h"
#include "backend/server/WineQuery.h"
#include "backend/storage/ConnectionPool.h"

namespace Backend {

// The wines and their stock, as the catalogue API and the stock service answer them.
class CatalogueStore {
public:
    explicit CatalogueStore(ConnectionPool& pool) : _pool(pool) {}

    static bool Insert(SqliteDatabase& db, const std::vector<SampleWine>& wines);

    // The JSON array of the matching wine resources; null when the database failed. The answers to the
    // whole fair (no filter but the catalogue's, in id order) are kept, shared, until the wines change.
    std::shared_ptr<const std::string> Find(const WineQuery& query) const;
    // Whether the answer to the query is one of those kept.
    static bool Keeps(const WineQuery& query);
    std::optional<std::string> FindById(std::int64_t id) const;
    // Bottles in stock, or nullopt for an EAN the catalogue does not know.
    std::optional<int> StockOf(const std::string& ean) const;
    // The JSON array of the fair's wines at or below a price, in id order.
    std::string FairWinesUpTo(double maxPrice) const;

private:
    struct Kept {
        std::int64_t version;
        std::shared_ptr<const std::string> answer;
    };
    std::shared_ptr<const std::string> Query(SqliteDatabase& db, const WineQuery& query) const;

    ConnectionPool& _pool;
    mutable std::mutex _keptMutex;
    mutable std::map<std::pair<std::string, int>, Kept> _kept; // by catalogue and page size
};

} // namespace Backend
