#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "backend/recognition/LabelIndex.h"
#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// Labels added to the database by hand (`zev21-backend labels add`), kept in the data folder as the
// pictures given, in the order they were added.
class LabelStore {
public:
    struct Row {
        std::int64_t id = 0;
        LabelTarget target;
        std::string picture; // the file's bytes (PNG or JPEG)
    };

    static bool CreateTable(SqliteDatabase& db);
    // Replaces a label of the same name.
    static bool Add(SqliteDatabase& db, const Row& row);
    // The labels added after the one numbered `after`, oldest first.
    static std::vector<Row> Since(SqliteDatabase& db, std::int64_t after);
};

} // namespace Backend
