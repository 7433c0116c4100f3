/*
 * Copies catalogue files from a folder into the database's file storage. Sync() walks the folder,
 * asks StoragePath() where each file belongs, skips those whose size and time match the stamp kept
 * from the last run, and writes the others with a raised version. It all happens in one
 * transaction, so a failed run does not leave a mix of old and new editions. Files gone from the
 * folder are not removed from storage.
 */
#include "backend/server/CatalogueFiles.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "backend/server/FileStorage.h"
#include "backend/storage/BackendSchema.h"
#include "engine/core/Log.h"

namespace Backend {
namespace {

std::string ContentType(const std::filesystem::path& file) {
    const auto extension = file.extension().string();
    if (extension == ".json") return "application/json";
    if (extension == ".pdf") return "application/pdf";
    if (extension == ".png") return "image/png";
    if (extension == ".xml") return "application/xml";
    // Reached by .dat files and by bundles, which have no extension.
    return "application/octet-stream";
}

// What the file was when it was stored: a changed file has another size or time.
std::string Stamp(const std::filesystem::directory_entry& entry) {
    return fmt::format("{}:{}", entry.file_size(), entry.last_write_time().time_since_epoch().count());
}

std::string NextVersion(const std::optional<std::string>& stored) {
    // Starting from -1 gives a file stored for the first time version 0, as does stored text that
    // does not begin with a number; "4" becomes "5".
    int version = -1;
    if (stored) std::from_chars(stored->data(), stored->data() + stored->size(), version);
    return std::to_string(version + 1);
}

} // namespace

std::string CatalogueFiles::StoragePath(const std::filesystem::path& relative) {
    const auto extension = relative.extension().string();
    const std::string name = relative.filename().string();
    // Counts path components: "a.json" has depth 1 and "lot/p1.png" depth 2. The second is stored
    // as Catalogues21/lot/p1.png under the root, keeping its folder so that equal page names in
    // different folders do not collide.
    const auto depth = std::distance(relative.begin(), relative.end());
    const std::string root = std::string(Root) + "/";
    if (depth == 1 && extension == ".json") return root + "JsonSceneData21/" + name;
    if (depth == 1 && (extension == ".xml" || extension == ".dat")) return root + "Datasets21/" + name;
    if (depth == 1 && extension == ".pdf") return root + "Catalogues21/" + name;
    if (depth == 2 && extension == ".png") return root + "Catalogues21/" + relative.generic_string();
    // Content bundles are stored without an extension, as the app asks for them by name.
    if (depth == 2 && extension.empty() && *relative.begin() == BundlesFolder)
        return root + "AssetBundles21/Android/" + name;
    // An empty path means the file has no place in storage, and Sync() passes over it.
    return {};
}

int CatalogueFiles::Sync(SqliteDatabase& db, const std::filesystem::path& folder) {
    std::error_code code;
    if (!std::filesystem::is_directory(folder, code)) {
        Engine::Log::Info(
            fmt::format("No catalogue editions in {}: the file storage holds none", folder.string()));
        return 0;
    }
    // IMMEDIATE takes SQLite's write lock at once, so another writer shows up here and not halfway
    // through the files.
    if (!db.Execute("BEGIN IMMEDIATE")) return -1;
    int written = 0;
    bool ok = true;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, code)) {
        if (!entry.is_regular_file()) continue;
        const std::string path = StoragePath(std::filesystem::relative(entry.path(), folder));
        if (path.empty()) continue;
        const std::string stampKey = "catalogue:" + path, stamp = Stamp(entry);
        // Compared before the file is opened, so unchanged files are not read and keep their
        // version. A file whose time alone changed is stored again under a new one.
        if (BackendSchema::Meta(db, stampKey) == stamp) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // The stream is tested after reading, which also catches a file that could not be opened.
        // The stamp comes last in the chain: recorded without the bytes, it would make later runs
        // skip the file.
        ok = in &&
             FileStorage::Write(db, path, bytes.str(), ContentType(entry.path()),
                                NextVersion(FileStorage::CacheControl(db, path))) &&
             BackendSchema::SetMeta(db, stampKey, stamp);
        if (!ok) break;
        ++written;
    }
    // The transaction is closed in either case before the result is judged; a COMMIT that fails
    // also gives -1.
    if (!db.Execute(ok ? "COMMIT" : "ROLLBACK") || !ok) return -1;
    if (written > 0)
        Engine::Log::Info(fmt::format("{} catalogue file(s) stored from {}", written, folder.string()));
    return written;
}

} // namespace Backend
