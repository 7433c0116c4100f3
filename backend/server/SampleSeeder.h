#pragma once
#include <cstdint>

#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// Fills a new data folder: the sample catalogue with its stock, and the documents the app reads at start.
class SampleSeeder {
public:
    // Does nothing when the folder was seeded before; false when writing failed.
    static bool SeedIfEmpty(SqliteDatabase& db, std::uint64_t seed);
};

} // namespace Backend
