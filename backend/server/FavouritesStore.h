#pragma once
#include <optional>
#include <string>

#include "backend/storage/ConnectionPool.h"

namespace Backend {

// Favourites backups, each kept under a short code that the user types on another device.
class FavouritesStore {
public:
    explicit FavouritesStore(ConnectionPool& pool) : _pool(pool) {}

    // Stores the backup text and gives its new code.
    std::optional<std::string> Save(const std::string& body);
    std::optional<std::string> Load(const std::string& code) const;

private:
    ConnectionPool& _pool;
};

} // namespace Backend
