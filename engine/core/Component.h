#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the steps below in the order written down in
// Runtime::Step: OnCreate once, when the object is first active in a live scene; OnEnable/OnDisable on
// every change of "active and enabled"; OnStart once, just before the first OnUpdate; OnDestroy last.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a live scene, and created.
    bool IsActiveAndEnabled() const { return _isEnabledNow; }

    template <class T> T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait, and is stopped when
    // the component is destroyed or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId routine);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const { return _routines.size(); }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // Components that do not override these two are dropped from the frame's lists after one call.
    virtual void OnUpdate() { _noUpdate = true; }
    virtual void OnLateUpdate() { _noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnFocusChanged(bool /*focused*/) {}
    virtual void OnQuit() {}
    // For base classes of the framework that must act before the derived creation step.
    virtual void OnBeforeCreate() {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;

    void RunCreate();
    void RunEnable();
    void RunDisable(bool stopRoutines);
    void RunDestroy();

    SceneObject* _object = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _isEnabledNow = false;
    bool _started = false;
    bool _startQueued = false;
    bool _destroyed = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    std::int32_t _updateSlot = -1;
    std::int32_t _lateUpdateSlot = -1;
    std::vector<RoutineId> _routines;
};

} // namespace Engine

#include "engine/core/SceneObject.h"

template <class T> T* Engine::Component::GetComponent() const { return _object->GetComponent<T>(); }
