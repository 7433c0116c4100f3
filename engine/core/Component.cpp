#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _object->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_created || _destroyed || !_object->IsLive() || !_object->IsActiveInHierarchy()) return;
    if (enabled)
        RunEnable();
    else
        RunDisable(false);
}

void Component::RunCreate() {
    if (_created) return;
    _created = true;
    OnBeforeCreate();
    OnCreate();
}

void Component::RunEnable() {
    if (_isEnabledNow || _destroyed) return;
    _isEnabledNow = true;
    Runtime::Current().RegisterEnabled(*this);
    OnEnable();
}

void Component::RunDisable(bool stopRoutines) {
    if (stopRoutines) StopAllRoutines();
    if (!_isEnabledNow) return;
    _isEnabledNow = false;
    Runtime::Current().UnregisterEnabled(*this);
    OnDisable();
}

void Component::RunDestroy() {
    if (_destroyed) return;
    RunDisable(true);
    _destroyed = true;
    if (_created) OnDestroy();
    StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (_destroyed || !_object->IsActiveInHierarchy()) {
        Log::Warning("A routine cannot start on the inactive object \"" + _object->GetName() + "\"");
        return {};
    }
    return Runtime::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId routine) {
    for (const RoutineId& id : _routines)
        if (id == routine) {
            Runtime::Current().Routines().Stop(routine);
            return;
        }
}

void Component::StopAllRoutines() {
    if (_routines.empty()) return;
    const std::vector<RoutineId> routines = _routines;
    for (const RoutineId& id : routines) Runtime::Current().Routines().Stop(id);
}

} // namespace Engine
