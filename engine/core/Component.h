#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class SceneObject;
class Transform;

// Where a component is in its life (the whole order is written down in engine/core/Lifecycle.md).
//   Built     attached; nothing has run. -> Created on its object's first activation in a live scene.
//             A component destroyed in this state ends without callbacks (it was never created).
//   Created   OnCreate ran; not enabled now (disabled, or its object inactive). -> Enabled by OnEnable.
//   Enabled   OnEnable ran; waiting for OnStart in the next frame's start step. -> Started, or back to
//             Created by OnDisable (OnStart then waits for the next enabling).
//   Started   OnStart ran; updated every frame. -> Paused by OnDisable.
//   Paused    started once, disabled now. -> Started by OnEnable (no second OnStart).
//   Destroyed OnDisable (if enabled) then OnDestroy (if created) ran; the object is freed at the end of
//             the frame. Final.
enum class ComponentState : std::uint8_t { Built, Created, Enabled, Started, Paused, Destroyed };

// Behaviour attached to a scene object, called through the steps of engine/core/Lifecycle.md. An
// exception thrown by any of them is logged with the object's name and goes no further.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_object; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a live scene, and created.
    bool IsActiveAndEnabled() const {
        return _state == ComponentState::Enabled || _state == ComponentState::Started;
    }
    ComponentState GetState() const { return _state; }

    template <class T> T* GetComponent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait, and is stopped when
    // the component is destroyed or its object deactivated. One started before the component was created
    // (by a builder) starts once its object has come to life.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId routine);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const { return _routines.size(); }

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // Components whose class does not override these two stay out of the frame's lists.
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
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
    template <class T> friend struct UpdateSteps;

    bool IsCreated() const { return _state != ComponentState::Built && _state != ComponentState::Destroyed; }
    void RunCreate();
    void RunEnable();
    void RunDisable(bool stopRoutines);
    void RunDestroy();
    void RunStart();
    void StartDeferredRoutines();
    // Calls one step of the app's code, logging what it throws with the object's name.
    void Call(const char* step, void (Component::*method)());
    void LogEscapedFrom(const char* step) const;

    SceneObject* _object = nullptr;
    bool _enabled = true;
    ComponentState _state = ComponentState::Built;
    bool _startQueued = false;
    bool _noUpdate = false;
    bool _noLateUpdate = false;
    std::int32_t _updateSlot = -1;
    std::int32_t _lateUpdateSlot = -1;
    std::vector<RoutineId> _routines;
    std::vector<RoutineId> _deferredRoutines; // started by a builder, begun once created
};

// Whether T overrides the update steps, found from its type: a class that does not is never put in the
// frame's lists, whatever its code calls.
// Whether T overrides the update steps, found from its type: a class that does not is never put in the
// frame's lists, whatever its code calls. Lookup from a class derived from T finds T's nearest step; one
// it cannot name is a private override.
template <class T> struct UpdateSteps {
    struct Probe : T {
        static constexpr bool update = !requires {
            requires std::is_same_v<decltype(&Probe::OnUpdate), void (Component::*)()>;
        };
        static constexpr bool lateUpdate = !requires {
            requires std::is_same_v<decltype(&Probe::OnLateUpdate), void (Component::*)()>;
        };
    };
    static void Mark(Component& component) {
        if constexpr (!std::is_final_v<T>) {
            component._noUpdate = !Probe::update;
            component._noLateUpdate = !Probe::lateUpdate;
        }
    }
};

} // namespace Engine

#include "engine/core/SceneObject.h"

template <class T> T* Engine::Component::GetComponent() const { return _object->GetComponent<T>(); }
