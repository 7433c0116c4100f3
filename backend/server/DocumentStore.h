#pragma once
#include <optional>
#include <string>
#include <vector>

#include "backend/storage/ConnectionPool.h"

namespace Backend {

// Collections of documents, each document a JSON object of fields.
class DocumentStore {
public:
    struct Document {
        std::string id;
        std::string fields; // JSON object text
    };

    explicit DocumentStore(ConnectionPool& pool) : _pool(pool) {}

    std::optional<std::string> Get(const std::string& collection, const std::string& id) const;
    // Every document of the collection, ordered by id.
    std::vector<Document> List(const std::string& collection) const;
    // Replaces the document's fields.
    bool Put(const std::string& collection, const std::string& id, const std::string& fields);
    // Sets the given fields and keeps the others (a null value removes its field).
    bool Merge(const std::string& collection, const std::string& id, const std::string& fields);
    bool Remove(const std::string& collection, const std::string& id);

    static bool Put(SqliteDatabase& db, const std::string& collection, const std::string& id,
                    const std::string& fields);

private:
    ConnectionPool& _pool;
};

} // namespace Backend
