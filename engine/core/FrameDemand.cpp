/*
 * Combines one-off requests and the registered sources into a single wait time.
 */
#include "engine/core/FrameDemand.h"

#include <algorithm>

namespace Engine {

int FrameDemand::AddSource(Source source) {
    _sources.push_back({++_lastId, std::move(source)});
    return _lastId;
}

void FrameDemand::RemoveSource(int id) {
    std::erase_if(_sources, [id](const Entry& e) { return e.id == id; });
}

double FrameDemand::SecondsUntilWanted() const {
    if (_requested) return 0;
    double soonest = Never;
    // A negative answer counts as 0, and with no sources the result stays Never.
    for (const Entry& e : _sources) soonest = std::min(soonest, std::max(0.0, e.source()));
    return soonest;
}

} // namespace Engine
