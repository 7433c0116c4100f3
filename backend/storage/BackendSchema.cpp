/*
 * Creates the tables, indexes and triggers, and reads and writes the meta table. Create can run on
 * a new folder or on one in use, since what exists is left alone. FillFlags then derives the flags
 * of wines stored before wine_flags existed. After that the triggers on wines keep wine_flags and
 * catalogue_version in step with each insert, update and delete, so code that writes wines need
 * not touch either.
 */
#include "backend/storage/BackendSchema.h"

namespace Backend {

// The order matters: FillFlags reads wine_flags, which CreateTables may only just have made.
bool BackendSchema::Create(SqliteDatabase& db) { return CreateTables(db) && FillFlags(db); }

// A data folder made before the flags were kept has wines and no flags: they are read once.
bool BackendSchema::FillFlags(SqliteDatabase& db) {
    auto flags = db.Prepare("SELECT EXISTS (SELECT 1 FROM wine_flags)");
    // SELECT EXISTS yields one row, 0 or 1, even for an empty table, so no row here means an
    // error.
    if (!flags.Step()) return false;
    if (flags.Int(0) != 0) return true;
    // Takes the top-level keys whose value is the JSON literal true; the text "true" or the number
    // 1 does not count. Wine 7 with {"pictoBio":true,"pictoVegan":false} gives the one row
    // (pictoBio, 7).
    return db.Execute("INSERT OR IGNORE INTO wine_flags(flag, id) SELECT j.key, w.id FROM wines AS w, "
                      "json_each(w.json) AS j WHERE j.type = 'true'");
}

// IF NOT EXISTS leaves an existing object as it is, so a column or trigger edited here does not
// reach folders already in use; they need a step of their own, as FillFlags is for the flags.
// catalogue_version must hold its one row, because the triggers only update it. No trigger fills
// wines_search: code that writes wines has to write its text there too.
bool BackendSchema::CreateTables(SqliteDatabase& db) {
    return db.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS wines(
            id INTEGER PRIMARY KEY, id_vantor TEXT NOT NULL, ean TEXT NOT NULL, ean_multiple TEXT NOT NULL,
            ean_carton TEXT NOT NULL, region_key TEXT NOT NULL, colour_key TEXT NOT NULL, price REAL NOT NULL,
            json TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS wines_ean ON wines(ean);
        CREATE INDEX IF NOT EXISTS wines_ean_multiple ON wines(ean_multiple);
        CREATE INDEX IF NOT EXISTS wines_ean_carton ON wines(ean_carton);
        CREATE VIRTUAL TABLE IF NOT EXISTS wines_search USING fts5(text, tokenize = 'unicode61');
        -- Counts every change of the wines, by any connection or process, so answers can be cached.
        CREATE TABLE IF NOT EXISTS catalogue_version(n INTEGER NOT NULL);
        INSERT INTO catalogue_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM catalogue_version);
        -- The keys set to true in each wine's resource (its pictograms), for the chips' filters.
        CREATE TABLE IF NOT EXISTS wine_flags(flag TEXT NOT NULL, id INTEGER NOT NULL, PRIMARY KEY(flag, id))
            WITHOUT ROWID;
        CREATE INDEX IF NOT EXISTS wine_flags_id ON wine_flags(id);
        -- An insert may replace a row without its delete being seen: its flags are cleared first.
        CREATE TRIGGER IF NOT EXISTS wines_inserted AFTER INSERT ON wines BEGIN
            UPDATE catalogue_version SET n = n + 1;
            DELETE FROM wine_flags WHERE id = NEW.id;
            INSERT INTO wine_flags(flag, id) SELECT key, NEW.id FROM json_each(NEW.json) WHERE type = 'true';
        END;
        CREATE TRIGGER IF NOT EXISTS wines_updated AFTER UPDATE ON wines BEGIN
            UPDATE catalogue_version SET n = n + 1;
            DELETE FROM wine_flags WHERE id = OLD.id;
            INSERT OR IGNORE INTO wine_flags(flag, id)
                SELECT key, NEW.id FROM json_each(NEW.json) WHERE type = 'true';
        END;
        CREATE TRIGGER IF NOT EXISTS wines_deleted AFTER DELETE ON wines BEGIN
            UPDATE catalogue_version SET n = n + 1;
            DELETE FROM wine_flags WHERE id = OLD.id;
        END;
        CREATE TABLE IF NOT EXISTS stock(ean TEXT PRIMARY KEY, current INTEGER NOT NULL);
        CREATE TABLE IF NOT EXISTS users(code TEXT PRIMARY KEY, body TEXT NOT NULL, created TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS analytics(id INTEGER PRIMARY KEY, received TEXT NOT NULL, body TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS documents(
            collection TEXT NOT NULL, id TEXT NOT NULL, fields TEXT NOT NULL, PRIMARY KEY(collection, id));
        CREATE TABLE IF NOT EXISTS objects(
            path TEXT PRIMARY KEY, content_type TEXT NOT NULL, cache_control TEXT NOT NULL,
            updated TEXT NOT NULL, data BLOB NOT NULL);
    )sql");
}

// The result is "" for a missing key, an empty value and a failed read alike. The text is copied
// because the view from Text points into the statement, which ends with this function.
std::string BackendSchema::Meta(SqliteDatabase& db, std::string_view key) {
    auto statement = db.Prepare("SELECT value FROM meta WHERE key = ?");
    statement.Bind(1, key);
    return statement.Step() ? std::string(statement.Text(0)) : std::string();
}

// Replaces the value of a key already present. It opens no transaction, so within a caller's
// transaction the value is kept or rolled back with the rest.
bool BackendSchema::SetMeta(SqliteDatabase& db, std::string_view key, std::string_view value) {
    auto statement = db.Prepare("INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)");
    statement.Bind(1, key).Bind(2, value);
    return statement.Run();
}

} // namespace Backend
