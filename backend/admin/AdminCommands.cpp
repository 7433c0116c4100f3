/*
 * Runs command-line operations directly against the backend's database in a data folder. The two
 * writers check their arguments first and then open the folder through a connection pool, calling
 * the schema's Create before they store anything, so a refused argument leaves the database
 * unopened. The report goes the other way: it requires an existing database, reads the stored
 * events and hands them to AnalyticsReport. Failures come back as a Fail result with a message for
 * the caller.
 */
#include "backend/admin/AdminCommands.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "backend/admin/AnalyticsReport.h"
#include "backend/server/AnalyticsStore.h"
#include "backend/server/BackendServer.h"
#include "backend/server/DocumentStore.h"
#include "backend/server/FileStorage.h"
#include "backend/storage/BackendSchema.h"
#include "backend/storage/ConnectionPool.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

namespace Backend {

using Engine::Fail;

Engine::Result<void> AdminCommands::SetDocument(const std::string& dataDir, const std::string& target,
                                                const std::vector<std::string>& assignments) {
    auto slash = target.find('/');
    // Exactly one slash is accepted, with text on both sides: "A/b" passes, while "A", "/b", "A/"
    // and "A/b/c" are refused.
    if (slash == std::string::npos || slash == 0 || slash + 1 == target.size() ||
        target.find('/', slash + 1) != std::string::npos)
        return Fail("expected Collection/Document, got {}", target);
    Engine::Json::JsonWriter fields;
    fields.BeginObject();
    // The fields are gathered in full before the database is opened, so one malformed assignment
    // means that none is stored.
    for (const auto& assignment : assignments) {
        // The split is at the first equals sign, so "a=b=c" sets field a to "b=c".
        auto equals = assignment.find('=');
        if (equals == std::string::npos || equals == 0)
            return Fail("expected Field=Value, got {}", assignment);
        auto value = assignment.substr(equals + 1);
        fields.Key(assignment.substr(0, equals));
        auto parsed = Engine::Json::JsonDocument::Parse(value);
        parsed.Ok() ? fields.Raw(parsed.Root().RawJson()) : fields.String(value);
    }
    fields.EndObject();
    ConnectionPool pool(BackendServer::DatabasePath(dataDir));
    {
        // This connection is held just for the check; the block ends its use before the document
        // store works with the pool.
        auto db = pool.Acquire();
        if (!db->IsOpen() || !BackendSchema::Create(*db))
            return Fail("cannot open the data folder {}", dataDir);
    }
    DocumentStore documents(pool);
    if (!documents.Merge(target.substr(0, slash), target.substr(slash + 1), fields.Text()))
        return Fail("cannot write {}", target);
    return {};
}

Engine::Result<void> AdminCommands::SetObject(const std::string& dataDir, const std::string& path,
                                              const std::string& file, const std::string& contentType,
                                              const std::string& cacheControl) {
    if (!FileStorage::IsValidPath(path)) return Fail("invalid object path {}", path);
    std::ifstream input(file, std::ios::binary);
    if (!input) return Fail("cannot read {}", file);
    // The whole file is held in memory and written as one object.
    std::stringstream bytes;
    bytes << input.rdbuf();
    ConnectionPool pool(BackendServer::DatabasePath(dataDir));
    auto db = pool.Acquire();
    if (!db->IsOpen() || !BackendSchema::Create(*db)) return Fail("cannot open the data folder {}", dataDir);
    if (!FileStorage::Write(*db, path, bytes.str(), contentType, cacheControl))
        return Fail("cannot store {}", path);
    return {};
}

Engine::Result<std::string> AdminCommands::Report(const std::string& dataDir, bool json) {
    const auto path = BackendServer::DatabasePath(dataDir);
    // Reading must not make an empty data folder where there was none.
    if (!std::filesystem::exists(path)) return Fail("no backend data in {}", dataDir);
    ConnectionPool pool(path);
    // The temporary connection is given up when the condition ends, before the store reads through
    // the same pool.
    if (!pool.Acquire()->IsOpen()) return Fail("cannot open the data folder {}", dataDir);
    const auto report = AnalyticsReport::From(AnalyticsStore(pool).AllWithTimes());
    return json ? report.Json() : report.Table();
}

} // namespace Backend
