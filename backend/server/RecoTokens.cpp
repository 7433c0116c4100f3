/*
 * Issues random tokens of 32 hex digits and remembers them in a mutex-guarded set.
 */
#include "backend/server/RecoTokens.h"

#include <random>

#include <fmt/format.h>

namespace Backend {

std::string RecoTokens::Issue() {
    // One engine per thread, so drawing numbers needs no lock.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    auto token = fmt::format("{:016x}{:016x}", engine(), engine());
    std::lock_guard lock(_mutex);
    _tokens.insert(token);
    return token;
}

bool RecoTokens::IsValid(const std::string& token) const {
    std::lock_guard lock(_mutex);
    return _tokens.count(token) > 0;
}

} // namespace Backend
