/*
 * Runs the frame loop and keeps the lists it works from. Step advances the clock, hands it to the
 * scheduler, goes through phases, starts, updates and routines, and leaves destruction and scene
 * loads until after the drawing. RegisterEnabled lists a component for updates and queues its
 * start; removal only leaves a null, closed up by Compact after a pass, so the indices stored in
 * components stay right while callbacks run. Between frames, SecondsUntilFrameWanted tells how
 * long the host can rest and PassIdleTime accounts for that rest.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Component.h"
#include "engine/core/Isolated.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine {

namespace {
Runtime* g_current = nullptr;
} // namespace

// Runtimes nest: the former one is remembered and made current again by the destructor, so they
// must be destroyed in reverse order of creation.
Runtime::Runtime() : _scenes(std::make_unique<Scenes>()), _previous(g_current) {
    g_current = this;
    _update.reserve(1024);
    _lateUpdate.reserve(256);
}

Runtime::~Runtime() {
    _scenes->UnloadAll();
    FlushDestroyed();
    _scenes.reset();
    // Services are released last added first. The local copy keeps each one alive until both
    // containers have let go of it; comparing pointers spares a newer service that SetService
    // stored under the same type.
    while (!_serviceOrder.empty()) {
        const auto service = _serviceOrder.back();
        _serviceOrder.pop_back();
        std::erase_if(_services, [&](const auto& entry) { return entry.second == service; });
    }
    g_current = _previous;
}

// A runtime must exist here; code that may run without one uses CurrentOrNull.
Runtime& Runtime::Current() { return *g_current; }
Runtime* Runtime::CurrentOrNull() { return g_current; }

int Runtime::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    _phaseHandlers.push_back({++_lastPhaseHandler, phase, std::move(handler)});
    return _lastPhaseHandler;
}

void Runtime::RemovePhaseHandler(int id) {
    if (_runningPhases == 0) {
        std::erase_if(_phaseHandlers, [id](const PhaseHandler& h) { return h.id == id; });
        return;
    }
    // While handlers run, removal leaves a hole, so that the next handler keeps its place.
    for (PhaseHandler& h : _phaseHandlers)
        if (h.id == id) h.id = 0;
}

void Runtime::RunPhase(FramePhase phase) {
    ++_runningPhases;
    // Walks by index and rereads the size, because a handler may add others and make the vector
    // reallocate; one added to this phase runs in this pass.
    for (std::size_t i = 0; i < _phaseHandlers.size(); ++i)
        if (_phaseHandlers[i].phase == phase && _phaseHandlers[i].id != 0) {
            auto handler = _phaseHandlers[i].handler; // the handler may remove itself
            Isolated(handler, [] { return std::string("A frame phase handler"); });
        }
    if (--_runningPhases == 0) std::erase_if(_phaseHandlers, [](const PhaseHandler& h) { return h.id == 0; });
}

void Runtime::Step(double realDelta) {
    // Written as a negation so that NaN, too, becomes 0.
    if (!(realDelta >= 0)) realDelta = 0;
    _clock.unscaledDeltaTime = realDelta;
    _clock.deltaTime = realDelta * _clock.timeScale;
    _clock.realTime += realDelta;
    _clock.time += _clock.deltaTime;
    ++_clock.frameCount;
    // Comes before the phases so that waits begun by their handlers carry this frame's number, by
    // which RunFrame holds them until the next frame.
    _routines.SetClock(_clock.time, _clock.realTime, _clock.frameCount);
    _demand.Clear();
    _inFrame = true;

    RunPhase(FramePhase::Input);
    RunPhase(FramePhase::Network);
    RunStarts();
    RunPhase(FramePhase::Pointer);
    RunUpdates(_update, false);
    _routines.RunFrame(_clock.time, _clock.realTime, _clock.frameCount);
    RunPhase(FramePhase::Tweens);
    RunUpdates(_lateUpdate, true);
    RunPhase(FramePhase::Layout);
    RunPhase(FramePhase::Render);
    // What changes after the drawing (end-of-frame routines, destruction, scene loads) shows in one more
    // frame.
    _settleFrame = _routines.HasEndOfFrameWaits() || !_destroyObjects.empty() ||
                   !_destroyComponents.empty() || _scenes->HasPending();
    // The steps from here on empty the queues that _settleFrame looks at, so it has to be worked
    // out before them. Objects queued for destruction by end-of-frame routines still go in this
    // frame.
    _routines.RunEndOfFrame(_clock.frameCount);
    FlushDestroyed();
    _scenes->ProcessPending(_clock.frameCount);
    _inFrame = false;
}

void Runtime::PassIdleTime(double realSeconds) {
    if (!(realSeconds > 0)) return;
    _clock.realTime += realSeconds;
    _clock.time += realSeconds * _clock.timeScale;
    _routines.SetClock(_clock.time, _clock.realTime, _clock.frameCount);
}

double Runtime::SecondsUntilFrameWanted() const {
    if (_settleFrame || !_starts.empty() || !_destroyObjects.empty() || !_destroyComponents.empty() ||
        _scenes->HasPending())
        return 0;
    return std::min(_routines.SecondsUntilDue(_clock.timeScale), _demand.SecondsUntilWanted());
}

void Runtime::StepFrames(int frames, double realDelta) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
}

// The last frame is cut to fit: 0.04 s at 1/60 s gives two full frames and one of about 0.0067 s.
// The 1e-9 margin keeps rounding from adding a sliver of a frame. `frame` must be above 0.
void Runtime::AdvanceSeconds(double seconds, double frame) {
    const double end = _clock.realTime + seconds - 1e-9;
    while (_clock.realTime < end) Step(std::min(frame, end + 1e-9 - _clock.realTime));
}

void Runtime::RunStarts() {
    if (_starts.empty()) return;
    // Starts queued while these run go into the emptied _starts and wait for the next frame.
    _startsRun.swap(_starts);
    for (auto& ref : _startsRun) {
        Component* c = ref.Get();
        if (!c) continue;
        c->_startQueued = false;
        c->RunStart(); // one disabled meanwhile starts when it is next enabled
    }
    _startsRun.clear();
}

void Runtime::RunUpdates(std::vector<Component*>& list, bool late) {
    const std::size_t count = list.size(); // components enabled during the pass wait for the next frame
    std::size_t i = 0;
    // One try around the whole pass costs nothing until something throws; the pass then goes on after
    // the component that threw.
    while (i < count) {
        try {
            for (; i < count; ++i) {
                Component* c = list[i];
                if (!c || c->_state != ComponentState::Started) continue;
                if (late)
                    c->OnLateUpdate();
                else
                    c->OnUpdate();
            }
        } catch (...) {
            // `i` lives outside the try, so it still names the component that threw. The entry is
            // null if that component was unregistered before throwing.
            if (Component* c = list[i]) c->LogEscapedFrom(late ? "OnLateUpdate" : "OnUpdate");
            ++i;
        }
    }
    Compact(list, late);
}

// Keeps the order: [A, null, B] becomes [A, B], and B's stored slot goes from 2 to 1.
void Runtime::Compact(std::vector<Component*>& list, bool late) {
    bool& holes = late ? _lateHoles : _updateHoles;
    if (!holes) return;
    holes = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        (late ? c->_lateUpdateSlot : c->_updateSlot) = std::int32_t(out);
        list[out++] = c;
    }
    list.resize(out);
}

// The update lists hold raw pointers, so a component has to be unregistered before it is freed;
// _starts holds weak references and needs no removal.
void Runtime::RegisterEnabled(Component& c) {
    // Called on every enabling: the lists hold each component at most once.
    if (!c._noUpdate && c._updateSlot < 0) {
        c._updateSlot = std::int32_t(_update.size());
        _update.push_back(&c);
    }
    if (!c._noLateUpdate && c._lateUpdateSlot < 0) {
        c._lateUpdateSlot = std::int32_t(_lateUpdate.size());
        _lateUpdate.push_back(&c);
    }
    if (c._state == ComponentState::Enabled && !c._startQueued) {
        c._startQueued = true;
        _starts.emplace_back(&c);
    }
}

// A slot of -1 means not listed, so removing twice does nothing. A component enabled again during
// a pass is appended past the count that pass took.
void Runtime::RemoveFromList(Component& c, bool late) {
    std::int32_t& slot = late ? c._lateUpdateSlot : c._updateSlot;
    if (slot < 0) return;
    (late ? _lateUpdate : _update)[std::size_t(slot)] = nullptr;
    slot = -1;
    (late ? _lateHoles : _updateHoles) = true;
}

void Runtime::UnregisterEnabled(Component& c) {
    RemoveFromList(c, false);
    RemoveFromList(c, true);
}

std::size_t Runtime::UpdateCount() const {
    return std::size_t(
        std::count_if(_update.begin(), _update.end(), [](Component* c) { return c != nullptr; }));
}

void Runtime::QueueDestroy(SceneObject& object) { _destroyObjects.emplace_back(&object); }
void Runtime::QueueDestroy(Component& component) { _destroyComponents.emplace_back(&component); }

void Runtime::FlushDestroyed() {
    // Destroy steps may destroy more; keep going until nothing is left, with a bound against loops.
    for (int round = 0; round < 64 && (!_destroyObjects.empty() || !_destroyComponents.empty()); ++round) {
        auto components = std::move(_destroyComponents);
        // A moved-from vector has no guaranteed content, so it is cleared before destroy steps
        // queue more. What is left after 64 rounds stays queued for the next Step.
        _destroyComponents.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) c->GetSceneObject().RemoveComponent(*c);
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) o->DestroyNow();
    }
}

// Activity is checked just before each call, so a component disabled by an earlier handler is
// skipped.
void Runtime::NotifyFocusChanged(bool focused) {
    for (Scene* scene : _scenes->Loaded())
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
            for (Component* c : scene->GetRoot(i).GetComponentsInChildren<Component>())
                if (c->IsActiveAndEnabled())
                    Isolated([&] { c->OnFocusChanged(focused); },
                             [&] { return "OnFocusChanged of \"" + c->GetSceneObject().GetName() + "\""; });
}

void Runtime::NotifyQuit() {
    for (Scene* scene : _scenes->Loaded())
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
            for (Component* c : scene->GetRoot(i).GetComponentsInChildren<Component>())
                if (c->IsActiveAndEnabled())
                    Isolated([&] { c->OnQuit(); },
                             [&] { return "OnQuit of \"" + c->GetSceneObject().GetName() + "\""; });
}

double Time::GetTime() { return Runtime::Current().GetClock().time; }
float Time::DeltaTime() { return float(Runtime::Current().GetClock().deltaTime); }
double Time::RealTimeSinceStartup() { return Runtime::Current().GetClock().realTime; }
float Time::UnscaledDeltaTime() { return float(Runtime::Current().GetClock().unscaledDeltaTime); }
float Time::TimeScale() { return Runtime::Current().GetClock().timeScale; }
// Changes the game clock from the next Step on, as deltaTime is fixed when a frame begins; a
// negative scale becomes 0.
void Time::SetTimeScale(float scale) { Runtime::Current().GetClock().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::FrameCount() { return Runtime::Current().GetClock().frameCount; }

} // namespace Engine
