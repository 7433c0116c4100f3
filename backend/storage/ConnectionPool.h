#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// Connections to one database file, lent to one thread at a time; a request holds one for its duration.
class ConnectionPool {
public:
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<SqliteDatabase> db) : _pool(pool), _db(std::move(db)) {}
        ~Lease() { _pool.Return(std::move(_db)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteDatabase* operator->() const { return _db.get(); }
        SqliteDatabase& operator*() const { return *_db; }

    private:
        ConnectionPool& _pool;
        std::unique_ptr<SqliteDatabase> _db;
    };

    explicit ConnectionPool(std::string path) : _path(std::move(path)) {}

    Lease Acquire();
    const std::string& Path() const { return _path; }

private:
    void Return(std::unique_ptr<SqliteDatabase> db);

    std::string _path;
    std::mutex _mutex;
    std::vector<std::unique_ptr<SqliteDatabase>> _idle;
};

} // namespace Backend
