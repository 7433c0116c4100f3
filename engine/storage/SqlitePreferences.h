#pragma once
#include "engine/core/Result.h"
#include "engine/storage/Preferences.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// Preferences in an SQLite file in write-ahead-log mode with full sync: every change is its own
// transaction, committed to disk before the setter returns, so a crash right after it keeps the value.
class SqlitePreferences final : public Preferences {
public:
    static constexpr const char* FileName = "preferences.db";

    // Opens or creates the file and reads every value.
    static Result<std::unique_ptr<SqlitePreferences>> Open(const std::filesystem::path& file);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

protected:
    bool Persist(std::string_view key, const Value* value) override;

private:
    SqlitePreferences() = default;
    Result<void> Prepare();
    Result<void> Load();

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

} // namespace Engine
