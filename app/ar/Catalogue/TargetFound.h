#pragma once
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "engine/core/Component.h"

#include <functional>

// Runs `action` each time the target of `owner`'s object is found, for as long as `owner` lives; nothing
// when the object carries no target events.
inline void OnTargetFound(Engine::Component& owner, std::function<void()> action) {
    auto* events = owner.GetComponent<ArContent::TargetEvents>();
    if (!events) return;
    if (!events->onTargetFound) events->onTargetFound.emplace();
    events->onTargetFound->Add(owner, std::move(action));
}
