/*
 * Moves a component through its life states and runs the matching callbacks. Each Run method
 * checks the state, changes it, and only then calls the app's code, so a callback that enables,
 * disables or destroys the component meets a state that is already up to date. Callbacks go
 * through Call, which stops exceptions. Routines are run by the runtime's scheduler, while the
 * component keeps their ids to stop them with it.
 */
#include "engine/core/Component.h"

#include "engine/core/Isolated.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

namespace Engine {

Component::~Component() {
    // Normally done by the destroy step; a component freed without one (its object freed by its owner)
    // must not stay in the frame's lists or leave routines pointing at it.
    if (Runtime* runtime = Runtime::CurrentOrNull()) {
        runtime->UnregisterEnabled(*this);
        StopAllRoutines();
        for (const RoutineId& id : _routines) runtime->Routines().ForgetOwner(id); // running ones end later
    }
}

Transform& Component::GetTransform() const { return _object->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Only the flag changes here when the component is not created or its object is inactive; no
    // callback runs.
    if (!IsCreated() || !_object->IsLive() || !_object->IsActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable(false);
}

void Component::Call(const char* step, void (Component::*method)()) {
    try {
        (this->*method)();
    } catch (...) {
        LogEscapedFrom(step);
    }
}

// Must be called from inside a catch block, as it reads the exception being handled.
void Component::LogEscapedFrom(const char* step) const {
    LogEscaped(std::string(step) + " of \"" + _object->GetName() + "\"", std::current_exception());
}

void Component::RunCreate() {
    if (_state != ComponentState::Built) return;
    // Set before the callbacks, so a routine started in OnCreate begins at once instead of being
    // deferred.
    _state = ComponentState::Created;
    Call("OnCreate", &Component::OnBeforeCreate);
    Call("OnCreate", &Component::OnCreate);
}

void Component::RunEnable() {
    if (_state == ComponentState::Created)
        _state = ComponentState::Enabled;
    else if (_state == ComponentState::Paused)
        _state = ComponentState::Started;
    else
        return;
    Runtime::Current().RegisterEnabled(*this);
    Call("OnEnable", &Component::OnEnable);
}

void Component::RunStart() {
    if (_state != ComponentState::Enabled) return;
    _state = ComponentState::Started;
    Call("OnStart", &Component::OnStart);
}

void Component::RunDisable(bool stopRoutines) {
    // SetEnabled passes false, so routines go on while a component is merely disabled.
    if (stopRoutines) StopAllRoutines();
    if (_state == ComponentState::Enabled)
        _state = ComponentState::Created;
    else if (_state == ComponentState::Started)
        _state = ComponentState::Paused;
    else
        return;
    Runtime::Current().UnregisterEnabled(*this);
    Call("OnDisable", &Component::OnDisable);
}

void Component::RunDestroy() {
    if (_state == ComponentState::Destroyed) return;
    RunDisable(true);
    // Read before the state is overwritten, since IsCreated is false for a destroyed component.
    const bool created = IsCreated();
    _state = ComponentState::Destroyed;
    Runtime::Current().UnregisterEnabled(*this); // in case OnDisable enabled it again
    if (created) Call("OnDestroy", &Component::OnDestroy);
    // Catches routines that OnDisable started after the first stop.
    StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (_state == ComponentState::Destroyed || !_object->IsActiveInHierarchy()) {
        Log::Warning(fmt::format("A routine cannot start on the inactive object \"{}\"", _object->GetName()));
        return {};
    }
    if (_state == ComponentState::Built) {
        // The last argument holds the routine back; StartDeferredRoutines begins it later.
        const RoutineId id = Runtime::Current().Routines().Start(this, std::move(routine), false);
        _deferredRoutines.push_back(id);
        return id;
    }
    return Runtime::Current().Routines().Start(this, std::move(routine));
}

void Component::StartDeferredRoutines() {
    if (_deferredRoutines.empty() || !IsCreated() || !_object->IsActiveInHierarchy()) return;
    // Emptied before any routine begins, so code run by one can change the member list without
    // disturbing this loop.
    const std::vector<RoutineId> routines = std::exchange(_deferredRoutines, {});
    for (const RoutineId& id : routines) Runtime::Current().Routines().Begin(id);
}

void Component::StopRoutine(RoutineId routine) {
    // An id that this component does not own is ignored.
    for (const RoutineId& id : _routines)
        if (id == routine) {
            Runtime::Current().Routines().Stop(routine);
            return;
        }
}

void Component::StopAllRoutines() {
    _deferredRoutines.clear();
    if (_routines.empty()) return;
    // Loops over a copy, so ids may leave `_routines` while they are being stopped.
    const std::vector<RoutineId> routines = _routines;
    for (const RoutineId& id : routines) Runtime::Current().Routines().Stop(id);
}

} // namespace Engine
