#pragma once
#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// The tables of the backend's data folder.
class BackendSchema {
public:
    static bool Create(SqliteDatabase& db);
    // The value of a key of the meta table, or "" when absent.
    static std::string Meta(SqliteDatabase& db, std::string_view key);
    static bool SetMeta(SqliteDatabase& db, std::string_view key, std::string_view value);
};

} // namespace Backend
