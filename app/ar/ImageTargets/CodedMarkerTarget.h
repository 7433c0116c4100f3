#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/ar/ArSession.h"

#include <optional>

// The coded-marker target of the AR scene: while its object is active, a marker the session finds (or
// is tracking when the object comes to life) is decoded here (its instance number) and told through the
// object's target events, found then lost.
class CodedMarkerTarget : public Engine::Component {
public:
    // Scene data: the session whose sightings it follows (the scene's one when not set).
    Engine::WeakRef<Sdk::Ar::ArSession> arSession;

    // The instance number of the marker last found; none before the first.
    std::optional<int> DecodedInstance() const { return _instance; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine TakeMarkersInView();
    void OnFound(const Sdk::Ar::Observation& seen);
    void OnLost(const Sdk::Ar::Observation& seen);

    std::optional<int> _instance;
    Engine::EventConnection _found = 0, _lost = 0;
};
