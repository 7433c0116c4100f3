/*
 * Lends out idle connections and takes them back when their Lease ends.
 */
#include "backend/storage/ConnectionPool.h"

namespace Backend {

ConnectionPool::Lease ConnectionPool::Acquire() {
    {
        std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            auto db = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(db));
        }
    }
    // Opened outside the lock, so a slow open does not hold up other threads.
    return Lease(*this, std::make_unique<SqliteDatabase>(_path));
}

void ConnectionPool::Return(std::unique_ptr<SqliteDatabase> db) {
    // A connection that failed to open is dropped, not lent again.
    if (!db || !db->IsOpen()) return;
    std::lock_guard lock(_mutex);
    _idle.push_back(std::move(db));
}

} // namespace Backend
