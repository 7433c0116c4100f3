/*
 * Backs the preferences map with one SQLite table. Open connects, then Prepare sets the journal
 * up, creates the table and compiles the two write statements, and Load copies the rows into the
 * base class's map. From then on reads stay in memory, and a change runs one of the prepared
 * statements through Persist.
 */
#include "engine/storage/SqlitePreferences.h"

#include "engine/core/Log.h"

#include <fmt/format.h>
#include <sqlite3.h>

namespace Engine {

namespace {
// These numbers are written to the `kind` column, so changing one would make existing rows load as
// another type or be skipped.
enum Kind { IntKind = 0, FloatKind = 1, StringKind = 2 };

Result<void> Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    Error error = Fail(message ? message : sqlite3_errmsg(db));
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts null.
    sqlite3_free(message);
    return error;
}

// The write-ahead log where SQLite can keep one; elsewhere (an in-memory database, some file systems) it
// stays in the journal mode it has, the rollback journal, which keeps the values just as well.
Result<void> UseWriteAheadLog(sqlite3* db) {
    sqlite3_stmt* pragma = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &pragma, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(db));
    const int step = sqlite3_step(pragma);
    const bool wal = step == SQLITE_ROW &&
                     std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0))) == "wal";
    sqlite3_finalize(pragma);
    // The switch itself failed. Opening goes on if the rollback journal can be set instead, and
    // fails only if that fails too.
    if (step != SQLITE_ROW && step != SQLITE_DONE) {
        if (auto fallback = Execute(db, "PRAGMA journal_mode=DELETE"); !fallback) return fallback;
    }
    if (!wal) Log::Warning("Preferences: no write-ahead log here, the rollback journal keeps them");
    return {};
}

// Fills parameters 2 and 3 of the upsert, the kind and the value; Persist binds the key as
// parameter 1.
void Bind(sqlite3_stmt* statement, const Preferences::Value& value) {
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, IntKind);
        sqlite3_bind_int(statement, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, 2, FloatKind);
        // A float widens to double exactly, so the cast back in Load restores the same value.
        sqlite3_bind_double(statement, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(statement, 2, StringKind);
        sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}
} // namespace

Result<std::unique_ptr<SqlitePreferences>> SqlitePreferences::Open(const std::filesystem::path& file) {
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<SqlitePreferences> store(new SqlitePreferences());
    // SQLite usually hands back a connection even when opening fails. It supplies the message
    // here, and the store's destructor closes it on this and later early returns.
    if (sqlite3_open_v2(file.c_str(), &store->_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return Fail(store->_db ? sqlite3_errmsg(store->_db) : "out of memory");
    // Waits up to 2000 ms for a lock held by another connection before a call fails as busy.
    sqlite3_busy_timeout(store->_db, 2000);
    if (auto prepared = store->Prepare(); !prepared) return std::move(prepared).TakeError();
    if (auto loaded = store->Load(); !loaded) return std::move(loaded).TakeError();
    return store;
}

SqlitePreferences::~SqlitePreferences() {
    // Statements go before the connection, because sqlite3_close refuses to close while any is
    // left. All three calls accept null, so a store that opened halfway is released too.
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    sqlite3_close(_db);
}

Result<void> SqlitePreferences::Prepare() {
    if (auto wal = UseWriteAheadLog(_db); !wal) return wal;
    if (auto sync = Execute(_db, "PRAGMA synchronous=FULL"); !sync) return sync;
    // `value` has no declared type, so SQLite stores it as it was bound, whether integer, real or
    // text.
    if (auto table = Execute(_db, "CREATE TABLE IF NOT EXISTS preferences ("
                                  "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)");
        !table)
        return table;
    // Compiled after the table exists, since preparing checks the names. The primary key on `key`
    // is what makes INSERT OR REPLACE overwrite the old row.
    if (sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)",
                           -1, &_upsert, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(_db, "DELETE FROM preferences WHERE key = ?1", -1, &_delete, nullptr) != SQLITE_OK)
        return Fail(sqlite3_errmsg(_db));
    return {};
}

Result<void> SqlitePreferences::Load() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr) !=
        SQLITE_OK)
        return Fail(sqlite3_errmsg(_db));
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        // Built from the byte count, so a key containing a NUL character is not cut short.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_int(select, 1)) {
        case IntKind:
            Restore(std::move(key), sqlite3_column_int(select, 2));
            break;
        case FloatKind:
            Restore(std::move(key), static_cast<float>(sqlite3_column_double(select, 2)));
            break;
        case StringKind: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            Restore(std::move(key),
                    std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2))));
            break;
        }
        default:
            break; // a kind from a later version: left alone
        }
    }
    sqlite3_finalize(select);
    // The loop also ends on an error. Reporting it stops Open from returning a store with only
    // some of its values.
    if (step != SQLITE_DONE) return Fail(sqlite3_errmsg(_db));
    return {};
}

bool SqlitePreferences::Persist(std::string_view key, const Value* value) {
    // No transaction is opened around the step, so SQLite commits each statement by itself.
    sqlite3_stmt* statement = value ? _upsert : _delete;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) Bind(statement, *value);
    int result = sqlite3_step(statement);
    // The statement must be reset before its next binding and run; reset keeps the bindings, so
    // they are cleared separately to release the copied text.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result == SQLITE_DONE) return true;
    // The key names a setting, never a secret; the value is not logged.
    Log::Error(fmt::format("Preferences: could not store \"{}\": {}", key, sqlite3_errmsg(_db)));
    return false;
}

} // namespace Engine
