#pragma once
#include <mutex>
#include <set>
#include <string>

namespace Backend {

// Bearer tokens handed out by the recommendation login, valid until the server stops.
class RecoTokens {
public:
    std::string Issue();
    bool IsValid(const std::string& token) const;

private:
    mutable std::mutex _mutex;
    std::set<std::string> _tokens;
};

} // namespace Backend
