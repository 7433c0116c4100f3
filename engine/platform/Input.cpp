/*
 * Collects input in a queue and plays it back in order when Dispatch runs. For a pointer entry,
 * Dispatch first updates the state that the queries read, then raises the event, then feeds the
 * router; keys and text go to their event and then to the keyboard focus. Without a current
 * runtime the events are still raised, but the router and the focus get nothing.
 */
#include "engine/platform/Input.h"

#include "engine/core/Runtime.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerRouter.h"

namespace Engine {

Input& Input::Get() { return Runtime::Current().Service<Input>(); }

namespace {

void Route(PointerRouter& router, const PointerInput& p) {
    switch (p.phase) {
    case PointerPhase::Down:
        router.PointerDown(p.pointerId, p.position);
        break;
    case PointerPhase::Move:
        router.PointerMove(p.pointerId, p.position);
        break;
    case PointerPhase::Up:
    // The router has no separate cancel, so both phases end the press there; PointerChanged
    // listeners can still tell them apart.
    case PointerPhase::Cancel:
        router.PointerUp(p.pointerId, p.position);
        break;
    }
}

} // namespace

void Input::Queue(Queued q) {
    _queue.push_back(std::move(q));
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->Demand().Request();
}

std::vector<int> Input::PointersDown() const {
    std::vector<int> ids;
    for (const auto& [id, position] : _down) ids.push_back(id);
    return ids;
}

void Input::Dispatch() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Queued> queue;
    // Swapping also keeps the loop's iterators valid while handlers append to _queue.
    queue.swap(_queue);
    // Releases last until the next Dispatch, even one with an empty queue.
    _released.clear();
    for (const Queued& q : queue) {
        switch (q.kind) {
        case Kind::Pointer:
            _lastPosition = q.pointer.position;
            if (q.pointer.phase == PointerPhase::Down || q.pointer.phase == PointerPhase::Move) {
                // A move of a pointer that is not down, such as a hovering mouse, must not make it
                // count as pressed.
                if (q.pointer.phase == PointerPhase::Down || _down.contains(q.pointer.pointerId))
                    _down[q.pointer.pointerId] = q.pointer.position;
            } else {
                _down.erase(q.pointer.pointerId);
                if (q.pointer.phase == PointerPhase::Up) _released.insert(q.pointer.pointerId);
            }
            PointerChanged.Invoke(q.pointer);
            if (auto* runtime = Runtime::CurrentOrNull()) Route(runtime->Service<PointerRouter>(), q.pointer);
            break;
        case Kind::Key:
            KeyPressed.Invoke(q.key);
            if (auto* runtime = Runtime::CurrentOrNull()) runtime->Service<KeyboardFocus>().FeedKey(q.key);
            if (q.key == Key::Escape) BackPressed.Invoke();
            break;
        case Kind::Text:
            TextEntered.Invoke(q.text);
            if (auto* runtime = Runtime::CurrentOrNull()) runtime->Service<KeyboardFocus>().FeedText(q.text);
            break;
        case Kind::Composition:
            if (auto* runtime = Runtime::CurrentOrNull())
                runtime->Service<KeyboardFocus>().FeedComposition(q.text);
            break;
        }
    }
}

} // namespace Engine
