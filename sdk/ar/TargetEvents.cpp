/*
 * Narrows a session's found and lost events to the one trackable with the given name, passing on a
 * loss only if a find came before it.
 */
#include "sdk/ar/TargetEvents.h"

#include "sdk/ar/ArSession.h"

namespace Sdk::Ar {

void TargetEvents::Listen(ArSession& session) {
    session.onFound.Add(*this, [this](const Observation& seen) {
        if (seen.name != trackableName) return;
        _tracked = true;
        onFound.Invoke(seen);
    });
    session.onLost.Add(*this, [this](const Observation& seen) {
        if (seen.name != trackableName || !_tracked) return;
        _tracked = false;
        onLost.Invoke(seen);
    });
}

} // namespace Sdk::Ar
