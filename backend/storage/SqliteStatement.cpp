/*
 * Wraps one prepared statement: bind the values, then call Step for each row or Run to the end,
 * and Reset before using it again. Errors are logged and kept in _failed, and a statement that did
 * not compile gives false from Step and Run. Columns may be read only after Step returned true.
 */
#include "backend/storage/SqliteStatement.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/core/Log.h"

namespace Backend {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // With no tail pointer asked for, only the first statement of the text is compiled.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK) {
        Engine::Log::Error(fmt::format("SQL prepare failed: {}", sqlite3_errmsg(db)));
        _statement = nullptr;
        _failed = true;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(_statement); }

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    // TRANSIENT makes SQLite copy the text, so the caller's string may end before Step.
    sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t number) {
    sqlite3_bind_int64(_statement, index, number);
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double number) {
    sqlite3_bind_double(_statement, index, number);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(_statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

bool SqliteStatement::Step() {
    if (!_statement) return false;
    int result = sqlite3_step(_statement);
    if (result == SQLITE_ROW) return true;
    // The end of the rows and an error both return false; only _failed tells them apart.
    if (result != SQLITE_DONE) {
        _failed = true;
        Engine::Log::Error(fmt::format("SQL step failed: {}", sqlite3_errmsg(sqlite3_db_handle(_statement))));
    }
    return false;
}

bool SqliteStatement::Run() {
    while (Step()) {
    }
    return !_failed;
}

void SqliteStatement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
    // A reset clears a step's error, but a statement that never compiled stays failed.
    _failed = _statement == nullptr;
}

std::string_view SqliteStatement::Text(int column) const {
    // Fetched before the length, because this call may convert the value to UTF-8 and change its
    // size. The view holds until the next Step or Reset, or the statement's end.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

std::string_view SqliteStatement::Blob(int column) const {
    auto* bytes = static_cast<const char*>(sqlite3_column_blob(_statement, column));
    // SQLite returns null for a blob of length zero as well as for NULL; both become an empty
    // view.
    if (!bytes) return {};
    return {bytes, static_cast<std::size_t>(sqlite3_column_bytes(_statement, column))};
}

// A NULL column reads as 0.
std::int64_t SqliteStatement::Int(int column) const { return sqlite3_column_int64(_statement, column); }

} // namespace Backend
