#pragma once
#include <string>
#include <string_view>

#include "backend/storage/SqliteStatement.h"

struct sqlite3;

namespace Backend {

// One SQLite connection (WAL, foreign keys on, a busy time-out so concurrent writers wait instead of
// failing).
class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    bool IsOpen() const { return _db != nullptr; }
    // Runs SQL text without parameters (schema, pragmas, transactions).
    bool Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(_db, sql); }
    // Rows changed by the last statement.
    int Changes() const;

private:
    sqlite3* _db = nullptr;
};

} // namespace Backend
