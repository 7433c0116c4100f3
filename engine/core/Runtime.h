#pragma once
#include "engine/core/Clock.h"
#include "engine/core/FrameDemand.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class SceneObject;

// The places in a frame where the engine's modules (input, network, pointer, tweens, layout, rendering)
// plug their work; engine/core/Lifecycle.md gives the whole order.
enum class FramePhase { Input, Network, Pointer, Tweens, Layout, Render, Count };

// One engine instance: the clock, the scenes, the component lists, the routines and the frame loop.
// There is one current runtime at a time; the app's main drives it from the platform, tests by hand.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    // One frame: the clock advances by `realDelta` (scaled by the time scale), then the steps in the order
    // written down in engine/core/Lifecycle.md.
    void Step(double realDelta);
    void StepFrames(int frames, double realDelta = 1.0 / 60.0);
    // Steps frames of `frame` seconds until `seconds` of real time have passed.
    void AdvanceSeconds(double seconds, double frame = 1.0 / 60.0);

    // Real time that passed while the host waited without frames (a window at rest): the clocks move on
    // so that timed routines come due, but no frame is counted.
    void PassIdleTime(double realSeconds);
    // Real seconds until the next frame is wanted (0: right away; FrameDemand::Never: at rest). A frame
    // whose steps after the drawing had work is followed by one more, which shows what they changed.
    double SecondsUntilFrameWanted() const;
    FrameDemand& Demand() { return _demand; }

    const Clock& GetClock() const { return _clock; }
    Clock& GetClock() { return _clock; }
    RoutineScheduler& Routines() { return _routines; }
    Scenes& GetScenes() { return *_scenes; }

    // Adds work to a phase of every frame; handlers of one phase run in the order added.
    int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    void RemovePhaseHandler(int id);

    // Platform notifications, passed to every live component.
    void NotifyFocusChanged(bool focused);
    void NotifyQuit();
    void RequestQuit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    // True while Step runs.
    bool IsInFrame() const { return _inFrame; }

    // Per-runtime services of other modules (HTTP transport, pointer router, tween list...), made on first
    // use and destroyed after the scenes.
    template <class T> T& Service() {
        auto it = _services.find(typeid(T));
        if (it == _services.end()) {
            auto created = std::make_shared<T>();
            _serviceOrder.push_back(created);
            it = _services.emplace(typeid(T), created).first;
        }
        return *static_cast<T*>(it->second.get());
    }
    template <class T> void SetService(std::shared_ptr<T> service) {
        _serviceOrder.push_back(service);
        _services[typeid(T)] = std::move(service);
    }
    template <class T> T* FindService() const {
        auto it = _services.find(typeid(T));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Engine-internal bookkeeping of components and destruction.
    void RegisterEnabled(Component& component);
    void UnregisterEnabled(Component& component);
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    std::size_t UpdateCount() const;

private:
    void RunPhase(FramePhase phase);
    void RunStarts();
    void RunUpdates(std::vector<Component*>& list, bool late);
    void Compact(std::vector<Component*>& list, bool late);
    void RemoveFromList(Component& component, bool late);
    void FlushDestroyed();

    Clock _clock;
    RoutineScheduler _routines;
    FrameDemand _demand;
    bool _settleFrame = false;
    std::unique_ptr<Scenes> _scenes;
    std::vector<Component*> _update, _lateUpdate;
    bool _updateHoles = false, _lateHoles = false;
    std::vector<WeakRef<Component>> _starts, _startsRun;
    std::vector<WeakRef<SceneObject>> _destroyObjects;
    std::vector<WeakRef<Component>> _destroyComponents;
    struct PhaseHandler {
        int id;
        FramePhase phase;
        std::function<void()> handler;
    };
    std::vector<PhaseHandler> _phaseHandlers;
    int _lastPhaseHandler = 0;
    int _runningPhases = 0;
    bool _inFrame = false;
    bool _quitRequested = false;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::shared_ptr<void>> _serviceOrder;
    Runtime* _previous = nullptr;
};

} // namespace Engine
