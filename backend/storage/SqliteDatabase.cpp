/*
 * Opens and closes one SQLite connection and runs plain SQL on it, logging errors instead of
 * throwing them.
 */
#include "backend/storage/SqliteDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace Backend {

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // NOMUTEX: SQLite does not lock the connection itself, so only one thread may use it at a
    // time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle; it holds the message and has to be closed
        // after that is read.
        Engine::Log::Error(fmt::format("Cannot open database {}: {}", path, sqlite3_errmsg(_db)));
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    sqlite3_busy_timeout(_db, 5000);
    Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

SqliteDatabase::~SqliteDatabase() { sqlite3_close(_db); }

bool SqliteDatabase::Execute(std::string_view sql) {
    if (!_db) return false;
    char* error = nullptr;
    // Copied because sqlite3_exec needs a terminating zero, which a view may lack.
    if (sqlite3_exec(_db, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        Engine::Log::Error(fmt::format("SQL failed: {}", error ? error : "?"));
        sqlite3_free(error);
        return false;
    }
    return true;
}

int SqliteDatabase::Changes() const { return _db ? sqlite3_changes(_db) : 0; }

} // namespace Backend
