/*
 * Keeps documents as JSON text in one SQLite table, where collection and id together identify a
 * row. The member methods each borrow a pooled connection for a single statement, while the static
 * Put runs on a connection its caller already holds and so can take part in that caller's
 * transaction. Writes pass through SQLite's JSON functions, so malformed text makes the statement
 * fail instead of being stored.
 */
#include "backend/server/DocumentStore.h"

namespace Backend {

std::optional<std::string> DocumentStore::Get(const std::string& collection, const std::string& id) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT fields FROM documents WHERE collection = ? AND id = ?");
    statement.Bind(1, collection).Bind(2, id);
    // An absent document gives nullopt, whereas one without fields gives its JSON text, "{}".
    if (!statement.Step()) return std::nullopt;
    return std::string(statement.Text(0));
}

std::vector<DocumentStore::Document> DocumentStore::List(const std::string& collection) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT id, fields FROM documents WHERE collection = ? ORDER BY id");
    statement.Bind(1, collection);
    std::vector<Document> documents;
    while (statement.Step())
        documents.push_back({std::string(statement.Text(0)), std::string(statement.Text(1))});
    return documents;
}

bool DocumentStore::Put(const std::string& collection, const std::string& id, const std::string& fields) {
    auto db = _pool.Acquire();
    return Put(*db, collection, id, fields);
}

bool DocumentStore::Put(SqliteDatabase& db, const std::string& collection, const std::string& id,
                        const std::string& fields) {
    auto statement =
        db.Prepare("INSERT OR REPLACE INTO documents(collection, id, fields) VALUES(?, ?, json(?))");
    statement.Bind(1, collection).Bind(2, id).Bind(3, fields);
    return statement.Run();
}

bool DocumentStore::Merge(const std::string& collection, const std::string& id, const std::string& fields) {
    auto db = _pool.Acquire();
    // Insert and update are one statement, so no other writer can slip in between looking for the
    // document and changing it.
    auto statement =
        db->Prepare("INSERT INTO documents(collection, id, fields) VALUES(?, ?, json_patch('{}', ?)) "
                    "ON CONFLICT(collection, id) DO UPDATE SET fields = json_patch(fields, excluded.fields)");
    statement.Bind(1, collection).Bind(2, id).Bind(3, fields);
    return statement.Run();
}

bool DocumentStore::Remove(const std::string& collection, const std::string& id) {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("DELETE FROM documents WHERE collection = ? AND id = ?");
    statement.Bind(1, collection).Bind(2, id);
    // Deleting nothing still counts as a successful run, so the change count tells whether the
    // document existed. It belongs to the connection and must be read before another statement
    // runs there.
    return statement.Run() && db->Changes() > 0;
}

} // namespace Backend
