#pragma once
#include <string>
#include <vector>

#include "backend/catalogue/SampleWine.h"
#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// The sample wines' videos: made with the sample video tool when the catalogue is seeded and kept in file
// storage under the path each wine's "videos" names. A video already made for the same wine (another data
// folder seeded the same way) is taken from a cache in the system's temporary folder instead of coded again.
class SampleVideos {
public:
    static constexpr const char* Folder = "media/videos/";
    // False when a video could not be made or stored.
    static bool Store(SqliteDatabase& db, const std::vector<SampleWine>& wines);
};

} // namespace Backend
