/*
 * Keeps objects as rows of one SQLite table, looked up by path. The instance methods borrow a
 * pooled connection for the length of the call, while the static queries run on a connection the
 * caller already holds; the instance Write is just the static one on a borrowed connection. Reads
 * and writes take the path as given, so IsValidPath is a separate step for the caller.
 */
#include "backend/server/FileStorage.h"

#include "backend/server/UtcClock.h"

namespace Backend {

// Walks the segments between slashes: "a/b" checks "a", then "b". A leading, doubled or trailing
// slash gives an empty segment and is refused; for "a/" the last start equals the length, where
// substr yields an empty string and does not throw.
bool FileStorage::IsValidPath(const std::string& path) {
    if (path.empty() || path.size() > 512) return false;
    std::size_t start = 0;
    for (;;) {
        auto end = path.find('/', start);
        auto segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        for (char c : segment)
            if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

std::optional<FileStorage::Metadata> FileStorage::Describe(const std::string& path) const {
    auto db = _pool.Acquire();
    auto statement =
        db->Prepare("SELECT content_type, cache_control, length(data), updated FROM objects WHERE path = ?");
    statement.Bind(1, path);
    if (!statement.Step()) return std::nullopt;
    return Metadata{path, std::string(statement.Text(0)), std::string(statement.Text(1)), statement.Int(2),
                    std::string(statement.Text(3))};
}

std::optional<std::string> FileStorage::Read(const std::string& path) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT data FROM objects WHERE path = ?");
    statement.Bind(1, path);
    if (!statement.Step()) return std::nullopt;
    // Copies the bytes out while the statement they were read from is still alive.
    return std::string(statement.Blob(0));
}

std::optional<FileStorage::Metadata> FileStorage::Write(const std::string& path, const std::string& bytes,
                                                        const std::string& contentType,
                                                        const std::string& cacheControl) {
    auto db = _pool.Acquire();
    return Write(*db, path, bytes, contentType, cacheControl);
}

std::optional<FileStorage::Metadata> FileStorage::Write(SqliteDatabase& db, const std::string& path,
                                                        const std::string& bytes,
                                                        const std::string& contentType,
                                                        const std::string& cacheControl) {
    // One timestamp serves both the row and the returned metadata, so the two agree.
    auto updated = UtcClock::Now();
    auto statement =
        db.Prepare("INSERT OR REPLACE INTO objects(path, content_type, cache_control, updated, data) "
                   "VALUES(?, ?, ?, ?, ?)");
    statement.Bind(1, path).Bind(2, contentType).Bind(3, cacheControl).Bind(4, updated).BindBlob(5, bytes);
    if (!statement.Run()) return std::nullopt;
    return Metadata{path, contentType, cacheControl, static_cast<std::int64_t>(bytes.size()), updated};
}

std::optional<std::string> FileStorage::CacheControl(SqliteDatabase& db, const std::string& path) {
    auto statement = db.Prepare("SELECT cache_control FROM objects WHERE path = ?");
    statement.Bind(1, path);
    if (!statement.Step()) return std::nullopt;
    return std::string(statement.Text(0));
}

bool FileStorage::SetCacheControl(const std::string& path, const std::string& cacheControl) {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("UPDATE objects SET cache_control = ?, updated = ? WHERE path = ?");
    statement.Bind(1, cacheControl).Bind(2, UtcClock::Now()).Bind(3, path);
    // An UPDATE that matches no row still succeeds, so the change count is what reveals a missing
    // object.
    return statement.Run() && db->Changes() > 0;
}

} // namespace Backend
