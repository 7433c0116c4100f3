#pragma once
#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// The tables of the backend's data folder.
class BackendSchema {
public:
    // Creates what is missing, and brings an older folder's tables up to date.
    static bool Create(SqliteDatabase& db);
    // The value of a key of the meta table, or "" when absent.
    static std::string Meta(SqliteDatabase& db, std::string_view key);
    static bool SetMeta(SqliteDatabase& db, std::string_view key, std::string_view value);

private:
    static bool CreateTables(SqliteDatabase& db);
    static bool FillFlags(SqliteDatabase& db);
};

} // namespace Backend
