#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Backend {

// The gzip form of answers that are kept and shared, made once per answer and dropped with it.
class GzipCache {
public:
    std::shared_ptr<const std::string> Of(const std::shared_ptr<const std::string>& answer);

private:
    struct Entry {
        std::weak_ptr<const std::string> answer;
        std::shared_ptr<const std::string> gzip;
    };
    std::mutex _mutex;
    std::map<const std::string*, Entry> _entries;
};

} // namespace Backend
