#pragma once
#include "sdk/ar/tracker/Observation.h"

#include <map>
#include <vector>

namespace Sdk::Ar {

// Turns frame reports into found and lost events with a little hysteresis: a trackable is found once seen in
// FoundAfter frames in a row, and lost only after LostAfter frames in a row without it, so that a blink of
// bad frames neither shows a wrong target nor makes a tracked one flicker.
class TrackingStates {
public:
    static constexpr int FoundAfter = 2;
    static constexpr int LostAfter = 6;

    struct Change {
        enum class Type { Found, Lost };
        Type type;
        Observation observation; // for Lost, the last one seen
    };

    // The changes this report brings, lost ones first.
    std::vector<Change> Update(const FrameReport& report);
    bool IsTracked(const std::string& name) const;
    // The trackables found and not lost, with their latest observation.
    std::vector<Observation> Tracked() const;
    // Every found trackable is lost (the tracker stopped or changed datasets).
    std::vector<Change> LoseAll();

private:
    struct State {
        Observation last;
        int seenInARow = 0, missedInARow = 0;
        bool found = false;
    };
    std::map<std::string, State> _states;
};

} // namespace Sdk::Ar
