#include "backend/server/GzipCache.h"

#include <zlib.h>

#include "backend/server/Gzip.h"

namespace Backend {

std::shared_ptr<const std::string> GzipCache::Of(const std::shared_ptr<const std::string>& answer) {
    {
        std::lock_guard lock(_mutex);
        // An address can be reused once its answer is gone; the weak link tells them apart.
        if (auto it = _entries.find(answer.get()); it != _entries.end() && it->second.answer.lock() == answer)
            return it->second.gzip;
    }
    auto gzip = std::make_shared<const std::string>(Gzip::Compress(*answer, Z_DEFAULT_COMPRESSION));
    std::lock_guard lock(_mutex);
    std::erase_if(_entries, [](const auto& entry) { return entry.second.answer.expired(); });
    _entries[answer.get()] = {answer, gzip};
    return gzip;
}

} // namespace Backend
