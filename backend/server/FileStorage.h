#pragma once
#include <optional>
#include <string>

#include "backend/storage/ConnectionPool.h"

namespace Backend {

// Stored objects by path ("Datasets21/fair.xml"), each with its content type and Cache-Control text.
class FileStorage {
public:
    struct Metadata {
        std::string path;
        std::string contentType;
        std::string cacheControl;
        std::int64_t size = 0;
        std::string updated; // UTC, ISO 8601
    };

    explicit FileStorage(ConnectionPool& pool) : _pool(pool) {}

    // Paths are "/"-separated names; empty segments, "." and ".." are refused.
    static bool IsValidPath(const std::string& path);

    std::optional<Metadata> Describe(const std::string& path) const;
    std::optional<std::string> Read(const std::string& path) const;
    std::optional<Metadata> Write(const std::string& path, const std::string& bytes,
                                  const std::string& contentType, const std::string& cacheControl);
    // Changes the Cache-Control text only; false when there is no such object.
    bool SetCacheControl(const std::string& path, const std::string& cacheControl);

    // The Cache-Control text of an object; nothing when there is no such object.
    static std::optional<std::string> CacheControl(SqliteDatabase& db, const std::string& path);
    static std::optional<Metadata> Write(SqliteDatabase& db, const std::string& path,
                                         const std::string& bytes, const std::string& contentType,
                                         const std::string& cacheControl);

private:
    ConnectionPool& _pool;
};

} // namespace Backend
