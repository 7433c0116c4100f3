#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Backend {

// One prepared statement. Values are always bound, never spliced into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters are numbered from 1, as in SQL.
    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t number);
    SqliteStatement& Bind(int index, double number);
    SqliteStatement& BindBlob(int index, std::string_view bytes);

    // True while a row is available; false at the end or on an error (see Failed()).
    bool Step();
    // Runs to completion; true when no error occurred.
    bool Run();
    void Reset();
    bool Failed() const { return _failed; }

    // Columns are numbered from 0.
    std::string_view Text(int column) const;
    std::string_view Blob(int column) const;
    std::int64_t Int(int column) const;

private:
    sqlite3_stmt* _statement = nullptr;
    bool _failed = false;
};

} // namespace Backend
