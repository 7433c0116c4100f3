/*
 * Keeps labels in an SQLite table whose ids grow with each insert, so a reader can ask for just
 * the rows past the last id it saw.
 */
#include "backend/recognition/LabelStore.h"

namespace Backend {

bool LabelStore::CreateTable(SqliteDatabase& db) {
    // AUTOINCREMENT stops SQLite from giving a deleted row's id out again; without it, replacing
    // the newest label would reuse its number and Since would miss the change.
    return db.Execute("CREATE TABLE IF NOT EXISTS recognition_labels (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                      "name TEXT NOT NULL UNIQUE, metadata TEXT NOT NULL, picture BLOB NOT NULL)");
}

bool LabelStore::Add(SqliteDatabase& db, const Row& row) {
    // A new number for a replaced label, so that a running server picks the new picture up.
    auto remove = db.Prepare("DELETE FROM recognition_labels WHERE name = ?");
    auto insert = db.Prepare("INSERT INTO recognition_labels (name, metadata, picture) VALUES (?, ?, ?)");
    // The delete goes first because names are UNIQUE; if it fails, && skips the insert.
    return remove.Bind(1, row.target.name).Run() &&
           insert.Bind(1, row.target.name).Bind(2, row.target.metadata).BindBlob(3, row.picture).Run();
}

std::vector<LabelStore::Row> LabelStore::Since(SqliteDatabase& db, std::int64_t after) {
    std::vector<Row> rows;
    auto select =
        db.Prepare("SELECT id, name, metadata, picture FROM recognition_labels WHERE id > ? ORDER BY id");
    select.Bind(1, after);
    while (select.Step())
        rows.push_back({select.Int(0),
                        {std::string(select.Text(1)), std::string(select.Text(2))},
                        std::string(select.Blob(3))});
    return rows;
}

} // namespace Backend
