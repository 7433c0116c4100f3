#include "app/ar/ImageTargets/CodedMarkerTarget.h"

#include "app/arcontent/TargetContent/TargetEvents.h"
#include "engine/core/Find.h"

void CodedMarkerTarget::OnEnable() {
    if (!arSession) arSession = Engine::FindObjectOfType<Sdk::Ar::ArSession>();
    if (!arSession) return;
    _found = arSession->onFound.Add(*this, [this](const Sdk::Ar::Observation& seen) { OnFound(seen); });
    _lost = arSession->onLost.Add(*this, [this](const Sdk::Ar::Observation& seen) { OnLost(seen); });
    StartRoutine(TakeMarkersInView());
}

Engine::Routine CodedMarkerTarget::TakeMarkersInView() {
    // A marker already in view when the target comes to life is not found again by the session: it is
    // taken as found now, a frame later, once the target's listeners have come to life too.
    co_await Engine::NextFrame{};
    if (!arSession) co_return;
    for (const auto& seen : arSession->GetTracked())
        if (seen.kind == Sdk::Ar::Observation::Kind::CodedMarker) {
            OnFound(seen);
            break;
        }
}

void CodedMarkerTarget::OnDisable() {
    if (arSession) {
        arSession->onFound.Remove(_found);
        arSession->onLost.Remove(_lost);
    }
    // A marker seen before the object went away is not taken for one seen when it is back.
    if (auto* events = GetComponent<ArContent::TargetEvents>(); events && events->IsTracked())
        events->OnTrackingLost();
    _instance.reset();
}

void CodedMarkerTarget::OnFound(const Sdk::Ar::Observation& seen) {
    if (seen.kind != Sdk::Ar::Observation::Kind::CodedMarker) return;
    _instance = seen.instance;
    if (auto* events = GetComponent<ArContent::TargetEvents>()) events->OnTrackingFound();
}

void CodedMarkerTarget::OnLost(const Sdk::Ar::Observation& seen) {
    if (seen.kind != Sdk::Ar::Observation::Kind::CodedMarker || seen.instance != _instance) return;
    if (auto* events = GetComponent<ArContent::TargetEvents>(); events && events->IsTracked())
        events->OnTrackingLost();
}
