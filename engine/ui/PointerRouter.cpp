/*
 * Turns queued pointer downs, moves and ups into calls on UI handlers or, where a press hits no
 * graphic, on collider handlers. A down hit-tests once and stores the handlers it finds in a
 * record under the pointer's id; later moves and the up work from that record, so a drag stays
 * with its handler wherever the pointer goes. The up tests again only to decide whether a click or
 * collider release is still over what was pressed. Handlers are held weakly and looked up again
 * before a call, because an earlier handler may have destroyed them.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/BoxCollider.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/ColliderPointerHandler.h"
#include "engine/scene3d/ColliderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PressHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace Engine {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A hit with its sort keys in order of weight. The greater key is nearer the top.
struct Candidate {
    Graphic* graphic;
    int order;
    std::size_t canvas;
    std::size_t sequence;
};

// Walks one root canvas in drawing order, collecting the graphics the point hits.
struct HitWalk {
    Vector2 point;
    std::size_t canvasIndex;
    std::vector<Candidate>& out;
    // Restarts at zero for each root canvas, so it only ranks hits that share a canvas index.
    std::size_t sequence = 0;

    // Visits a parent before its children and siblings in order, so whatever is drawn later gets a
    // higher sequence. `order` and `blocks` are passed by value: a nested canvas or group changes
    // them for its own subtree and not for its siblings.
    void Visit(const SceneObject& object, int order, bool blocks, bool root) {
        if (!object.IsActiveSelf()) return;
        // The root was checked by the caller, which also passed in its order. A disabled nested
        // canvas hides its whole subtree; one without override sorting keeps the inherited order.
        if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !root) {
            if (!canvas->IsEnabled()) return;
            if (canvas->GetOverrideSorting()) order = canvas->GetSortingOrder();
        }
        // Can only turn from true to false on the way down: a blocking group inside one that lets
        // touches through does not bring them back.
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->IsEnabled())
            blocks = blocks && group->GetBlocksTouches();
        const RectTransform* rect = RectTransform::Of(object);
        if (!rect) return;
        ++sequence;
        if (Graphic* graphic = object.GetComponent<Graphic>(); graphic && blocks && graphic->IsEnabled() &&
                                                               graphic->IsRaycastTarget() &&
                                                               graphic->IsHitAt(point))
            out.push_back({graphic, order, canvasIndex, sequence});
        // Tested after the object's own graphic, so a mask cuts off its descendants but not the
        // graphic beside it.
        if (const Mask* mask = object.GetComponent<Mask>();
            mask && mask->IsEnabled() && !rect->ContainsScreenPoint(point))
            return;
        for (std::size_t i = 0; i < object.GetChildCount(); ++i)
            Visit(object.GetChild(i), order, blocks, false);
    }
};

// Climbs from the object to the root and returns the first enabled component that implements T. A
// disabled one does not end the search. The result is a Component, not a T, so that it can be kept
// in a weak reference; As() casts it back.
template <class T> Component* FindHandler(const SceneObject* object) {
    for (; object; object = object->GetParent())
        for (const auto& component : object->Components())
            if (component->IsEnabled() && dynamic_cast<T*>(component.get())) return component.get();
    return nullptr;
}

template <class T> T* As(const WeakRef<Component>& ref) { return dynamic_cast<T*>(ref.Get()); }

} // namespace

// The registered callback captures `this`, so the destructor has to remove it.
PointerRouter::PointerRouter()
    : _runtime(Runtime::Current()),
      _phaseHandler(_runtime.AddPhaseHandler(FramePhase::Pointer, [this] { ProcessInput(); })) {}

PointerRouter::~PointerRouter() { _runtime.RemovePhaseHandler(_phaseHandler); }

PointerRouter& PointerRouter::Current() { return Runtime::Current().Service<PointerRouter>(); }

void PointerRouter::SetDragThreshold(float pixels) {
    if (std::isfinite(pixels) && pixels >= 0) _dragThreshold = pixels;
}

void PointerRouter::PointerDown(int pointerId, Vector2 screen) { Queue(Kind::Down, pointerId, screen); }
void PointerRouter::PointerMove(int pointerId, Vector2 screen) { Queue(Kind::Move, pointerId, screen); }
void PointerRouter::PointerUp(int pointerId, Vector2 screen) { Queue(Kind::Up, pointerId, screen); }

void PointerRouter::Queue(Kind kind, int pointerId, Vector2 screen) {
    _queue.push_back({kind, pointerId, screen});
}

void PointerRouter::ProcessInput() {
    // Cleared even when nothing is queued, which limits both flags to the frame of the press or
    // release.
    _primaryPressed = _primaryReleased = false;
    // Input queued by a handler during the loop lands in the emptied member and waits for the next
    // call; pushing into the vector being looped over would invalidate the iteration.
    std::vector<Input> queue;
    queue.swap(_queue);
    for (const Input& input : queue) {
        switch (input.kind) {
        case Kind::Down:
            Down(input.pointerId, input.position);
            break;
        case Kind::Move:
            Move(input.pointerId, input.position);
            break;
        case Kind::Up:
            Up(input.pointerId, input.position);
            break;
        }
    }
}

std::vector<Graphic*> PointerRouter::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    UiSystem* ui = UiSystem::Current();
    if (!ui || !Finite(screen)) return hits;
    std::vector<Candidate> candidates;
    const std::vector<Canvas*> canvases = ui->GetCanvases();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& canvas = *canvases[i];
        // Nested canvases are reached through the walk of their root, so taking them here too
        // would report their graphics twice.
        if (!canvas.IsRootCanvas() || !canvas.IsVisible()) continue;
        HitWalk walk{screen, i, candidates};
        walk.Visit(canvas.GetSceneObject(), canvas.GetSortingOrder(),
                   CanvasGroup::BlocksTouchesAt(canvas.GetSceneObject()), true);
    }
    // Descending on all three keys: order 5 beats order 0 on any canvas; at equal order the later
    // canvas wins, then the higher sequence. No two candidates share all the keys, so the unstable
    // sort still gives one definite result.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.order, a.canvas, a.sequence) > std::tie(b.order, b.canvas, b.sequence);
    });
    for (const Candidate& c : candidates) hits.push_back(c.graphic);
    return hits;
}

Graphic* PointerRouter::Raycast(Vector2 screen) const {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

void PointerRouter::Down(int id, Vector2 position) {
    if (!Finite(position)) return;
    if (id == 0) {
        _primaryPosition = position;
        _primaryPressed = true;
    }
    Pointer& pointer = _pointers[id];
    pointer = Pointer{};
    pointer.event = {id, position, position, {}, nullptr, false};
    Graphic* hit = Raycast(position);
    const SceneObject* object = hit ? &hit->GetSceneObject() : nullptr;
    auto& keyboard = Runtime::Current().Service<KeyboardFocus>();
    // A press outside the focused field, or on nothing, drops the focus. This comes before the
    // press handlers run, so focus that one of them sets is not cleared again.
    if (InputField* focused = keyboard.GetFocused();
        focused &&
        (!object || !(object == &focused->GetSceneObject() || object->IsChildOf(focused->GetSceneObject()))))
        keyboard.Clear();
    // Any graphic that is hit, even one without handlers, keeps the press from the colliders.
    if (!object) {
        PressCollider(pointer);
        return;
    }
    // Each kind is searched for separately, so they may sit on different objects: a button can
    // take the press and click while a scroll view above it takes the drag.
    pointer.press = FindHandler<PressHandler>(object);
    pointer.click = FindHandler<ClickHandler>(object);
    pointer.drag = FindHandler<DragHandler>(object);
    Component* target = pointer.press.Get() ? pointer.press.Get() : pointer.click.Get();
    pointer.event.pressTarget = target ? &target->GetSceneObject() : const_cast<SceneObject*>(object);
    const PointerEvent event = pointer.event;
    if (auto* press = As<PressHandler>(pointer.press)) press->OnPointerPress(event);
    if (auto* drag = As<DragHandler>(pointer.drag)) drag->OnPotentialDrag(event);
}

void PointerRouter::Move(int id, Vector2 position) {
    if (!Finite(position)) return;
    if (id == 0) _primaryPosition = position;
    auto it = _pointers.find(id);
    // A pointer that is not held down has no record; its moves only update the primary position.
    if (it == _pointers.end()) return;
    Pointer& pointer = it->second;
    pointer.event.delta = position - pointer.event.position;
    pointer.event.position = position;
    auto* drag = As<DragHandler>(pointer.drag);
    if (!drag) return;
    if (!pointer.event.dragging) {
        // Measured from the press, not from the last event, so slow motion adds up. At threshold
        // 10, a move to (6, 0) from the press does nothing and a further one to (6, 8) has length
        // 10 and may start the drag.
        const Vector2 motion = position - pointer.event.pressPosition;
        if (motion.Length() < _dragThreshold) return;
        // Offers the drag to the nearest handler, then to the next one above its object, so the
        // handler that begins may not be the one told of a potential drag. If none takes it, the
        // reference ends up null, this press can no longer drag, and a click stays possible.
        while (drag && !drag->TakesDrag(motion)) {
            pointer.drag = FindHandler<DragHandler>(pointer.drag.Get()->GetSceneObject().GetParent());
            drag = As<DragHandler>(pointer.drag);
        }
        if (!drag) return;
        pointer.event.dragging = true;
        const PointerEvent event = pointer.event;
        drag->OnDragBegin(event);
    }
    // The handler may have been destroyed by the begin step.
    if (auto* still = As<DragHandler>(pointer.drag)) {
        const PointerEvent event = pointer.event;
        still->OnDrag(event);
    }
}

void PointerRouter::Up(int id, Vector2 position) {
    auto it = _pointers.find(id);
    if (it == _pointers.end()) return;
    // The record leaves the map before any handler runs, so handlers already see the pointer as
    // up. A non-finite position still releases, at the last known place.
    Pointer pointer = std::move(it->second);
    _pointers.erase(it);
    if (Finite(position)) {
        pointer.event.delta = position - pointer.event.position;
        pointer.event.position = position;
        if (id == 0) _primaryPosition = position;
    }
    if (id == 0) _primaryReleased = true;
    const PointerEvent event = pointer.event;
    if (auto* press = As<PressHandler>(pointer.press)) press->OnPointerRelease(event);
    // A dragged pointer does not click, even when its drag handler is gone by now.
    if (event.dragging) {
        if (auto* drag = As<DragHandler>(pointer.drag)) drag->OnDragEnd(event);
    } else if (Component* click = pointer.click.Get()) {
        // Compares handlers, not graphics: pressing a button's icon and releasing on its label
        // still clicks.
        Graphic* hit = Raycast(event.position);
        if (hit && FindHandler<ClickHandler>(&hit->GetSceneObject()) == click)
            if (auto* handler = dynamic_cast<ClickHandler*>(click)) handler->OnPointerClick(event);
    }
    ReleaseCollider(pointer);
}

// Null without an active camera, and also without a UI system, which supplies the screen size for
// the ray.
static BoxCollider* ColliderUnder(Vector2 position) {
    Camera* camera = Camera::GetActive();
    UiSystem* ui = UiSystem::Current();
    if (!camera || !ui) return nullptr;
    const Ray ray = camera->ScreenPointToRay(position, ui->GetScreenSize());
    return Runtime::Current().Service<ColliderWorld>().Raycast(ray, camera->GetFarClip()).collider;
}

// Collects weak references first, since a handler may add, remove or destroy components while
// being called. Parents of the object are not asked.
template <class F> static void ForEachColliderHandler(const SceneObject& object, F f) {
    std::vector<WeakRef<Component>> handlers;
    for (const auto& component : object.Components())
        if (component->IsEnabled() && dynamic_cast<ColliderPointerHandler*>(component.get()))
            handlers.emplace_back(component.get());
    for (const auto& ref : handlers)
        if (auto* handler = As<ColliderPointerHandler>(ref)) f(*handler);
}

void PointerRouter::PressCollider(Pointer& pointer) {
    BoxCollider* collider = ColliderUnder(pointer.event.position);
    if (!collider) return;
    pointer.collider = collider;
    ForEachColliderHandler(collider->GetSceneObject(),
                           [](ColliderPointerHandler& h) { h.OnColliderPress(); });
}

// Tells the collider that was pressed, wherever the pointer is now; the flag says whether the ray
// still hits it.
void PointerRouter::ReleaseCollider(Pointer& pointer) {
    Component* pressed = pointer.collider.Get();
    if (!pressed) return;
    const bool same = ColliderUnder(pointer.event.position) == pressed;
    ForEachColliderHandler(pressed->GetSceneObject(),
                           [&](ColliderPointerHandler& h) { h.OnColliderRelease(same); });
}

} // namespace Engine
