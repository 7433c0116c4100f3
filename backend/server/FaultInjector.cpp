/*
 * Holds a mutex-guarded list of faults, from which each matching request takes one by path prefix.
 */
#include "backend/server/FaultInjector.h"

namespace Backend {

void FaultInjector::Add(Fault fault) {
    std::lock_guard lock(_mutex);
    _faults.push_back(std::move(fault));
}

void FaultInjector::Clear() {
    std::lock_guard lock(_mutex);
    _faults.clear();
}

std::optional<FaultInjector::Fault> FaultInjector::Take(const std::string& path) {
    std::lock_guard lock(_mutex);
    for (auto it = _faults.rbegin(); it != _faults.rend(); ++it) {
        if (path.rfind(it->route, 0) != 0) continue;
        Fault fault = *it;
        // A count of 0 or less is never used up; `next(it).base()` is the forward iterator to the
        // same element.
        if (it->times > 0 && --it->times == 0) _faults.erase(std::next(it).base());
        return fault;
    }
    return std::nullopt;
}

} // namespace Backend
