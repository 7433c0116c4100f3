#pragma once
#include <filesystem>
#include <string>

#include "backend/storage/SqliteDatabase.h"

namespace Backend {

// Stores the printed catalogue's editions (as zev21-catalogue writes them into a folder) in file storage,
// where the app fetches them: "<edition>.json" as the edition's scene description, "<edition>.xml" and
// "<edition>.dat" as its dataset, "<edition>.pdf" and "<edition>/<page>.png" as the printable catalogue.
// Each object gets a version in its Cache-Control text: "0" when first stored, one more each time the file
// in the folder changed since (its size or time), so that devices holding a copy fetch the new one.
class CatalogueFiles {
public:
    // The storage root the app's settings name (CloudStorageRoot).
    static constexpr const char* Root = "zev21";
    // The folder of the pages' content bundles.
    static constexpr const char* BundlesFolder = "AssetBundles21";

    // The storage path of a file of the folder, by its place there; empty for a file that is no edition's.
    static std::string StoragePath(const std::filesystem::path& relative);
    // Stores what changed; gives how many objects were written, or -1 when storing failed.
    static int Sync(SqliteDatabase& db, const std::filesystem::path& folder);
};

} // namespace Backend
