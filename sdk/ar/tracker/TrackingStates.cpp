/*
 * Keeps a state for each name and compares it with every report to decide what has been found or
 * lost. Update must be called once per frame, since its counts are of calls, not of time.
 */
#include "sdk/ar/tracker/TrackingStates.h"

namespace Sdk::Ar {

std::vector<TrackingStates::Change> TrackingStates::Update(const FrameReport& report) {
    std::vector<Change> lost, found;
    // Everyone is counted as missed first and the seen ones are set back to 0, so above 0 below
    // means absent from this report.
    for (auto& [name, state] : _states) state.missedInARow++;
    for (const Observation& o : report.seen) {
        State& state = _states[o.name];
        state.last = o;
        state.missedInARow = 0;
        if (++state.seenInARow >= FoundAfter && !state.found) {
            state.found = true;
            found.push_back({Change::Type::Found, o});
        }
    }
    // A found trackable keeps its entry through five misses and is lost on the sixth; one not yet
    // found goes at its first miss.
    for (auto it = _states.begin(); it != _states.end();) {
        State& state = it->second;
        if (state.missedInARow > 0) state.seenInARow = 0;
        if (state.found && state.missedInARow >= LostAfter) {
            lost.push_back({Change::Type::Lost, state.last});
            it = _states.erase(it);
        } else if (!state.found && state.missedInARow > 0) {
            it = _states.erase(it);
        } else {
            ++it;
        }
    }
    lost.insert(lost.end(), found.begin(), found.end());
    return lost;
}

bool TrackingStates::IsTracked(const std::string& name) const {
    const auto it = _states.find(name);
    return it != _states.end() && it->second.found;
}

// Includes trackables missing for up to five frames, so an observation may be older than the
// latest report.
std::vector<Observation> TrackingStates::Tracked() const {
    std::vector<Observation> out;
    for (const auto& [name, state] : _states)
        if (state.found) out.push_back(state.last);
    return out;
}

std::vector<TrackingStates::Change> TrackingStates::LoseAll() {
    std::vector<Change> lost;
    for (const auto& [name, state] : _states)
        if (state.found) lost.push_back({Change::Type::Lost, state.last});
    _states.clear();
    return lost;
}

} // namespace Sdk::Ar
