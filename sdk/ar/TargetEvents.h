#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/ar/tracker/Observation.h"

#include <string>

namespace Sdk::Ar {

class ArSession;

// The target event component: the scene object that stands for one trackable (an image target of an active
// dataset, or a coded marker) is told when the AR session finds and loses it.
class TargetEvents : public Engine::Component {
public:
    // The trackable's name as the tracker reports it (the target's name, Observation::MarkerName for a marker).
    std::string trackableName;

    Engine::Event<const Observation&> onFound;
    Engine::Event<const Observation&> onLost;

    // Follows the session's found and lost trackables; the handlers go with this component. A tracker
    // restarts afresh after every change of datasets, so what it then sees is found anew.
    void Listen(ArSession& session);
    bool IsTracked() const { return _tracked; }

private:
    bool _tracked = false;
};

} // namespace Sdk::Ar
