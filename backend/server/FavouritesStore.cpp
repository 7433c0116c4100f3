#include "backend/server/FavouritesStore.h"

#include <random>

#include "backend/server/UtcClock.h"

namespace Backend {
namespace {

// Letters and digits that cannot be mistaken for one another when read aloud or typed.
std::string NewCode() {
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    thread_local std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof alphabet) - 2);
    std::string code(8, ' ');
    for (auto& c : code) c = alphabet[pick(engine)];
    return code;
}

// A backup is the only copy the user gets back on another phone: while one is stored, the connection syncs
// each commit to the disk before the code is answered, then goes back to the pool's usual setting.
class FullSync {
public:
    explicit FullSync(SqliteDatabase& db) : _db(db) { _db.Execute("PRAGMA synchronous=FULL"); }
    ~FullSync() { _db.Execute("PRAGMA synchronous=NORMAL"); }
    FullSync(const FullSync&) = delete;
    FullSync& operator=(const FullSync&) = delete;

private:
    SqliteDatabase& _db;
};

} // namespace

std::optional<std::string> FavouritesStore::Save(const std::string& body) {
    auto db = _pool.Acquire();
    const FullSync sync(*db);
    auto statement = db->Prepare("INSERT OR IGNORE INTO users(code, body, created) VALUES(?, ?, ?)");
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto code = NewCode();
        statement.Reset();
        statement.Bind(1, code).Bind(2, body).Bind(3, UtcClock::Now());
        if (!statement.Run()) return std::nullopt;
        if (db->Changes() == 1) return code;
    }
    return std::nullopt;
}

std::optional<std::string> FavouritesStore::Load(const std::string& code) const {
    auto db = _pool.Acquire();
    auto statement = db->Prepare("SELECT body FROM users WHERE code = ?");
    statement.Bind(1, code);
    if (!statement.Step()) return std::nullopt;
    return std::string(statement.Text(0));
}

} // namespace Backend
