#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Key.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine {

enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer change. The mouse is pointer 0; each finger of a touch screen has its own id, the first 0.
// Positions are in the UI's screen space: frame pixels, origin at the lower-left corner, y upwards.
struct PointerInput {
    PointerPhase phase;
    int pointerId;
    Vector2 position;
};

// The input of a runtime. The platform (or a test) queues what happened since the last frame; the frame's
// input phase dispatches it in order, so handlers run inside the frame like every other step. Pointers
// also go to the pointer router, keys and text to the keyboard focus (the focused input field).
class Input {
public:
    static Input& Get();

    // Queued input asks for the frame that dispatches it.
    void QueuePointer(PointerInput e) { Queue({Kind::Pointer, e, {}, {}}); }
    void QueueKey(Key key) { Queue({Kind::Key, {}, key, {}}); }
    void QueueText(std::string utf8) { Queue({Kind::Text, {}, {}, std::move(utf8)}); }
    // What the input method is composing, not yet committed; empty when it is dropped.
    void QueueComposition(std::string utf8) { Queue({Kind::Composition, {}, {}, std::move(utf8)}); }
    void Dispatch();

    Event<const PointerInput&> PointerChanged;
    Event<Key> KeyPressed;
    // Escape on a desktop, the back button on a phone.
    Event<> BackPressed;
    Event<const std::string&> TextEntered;

    bool IsPointerDown(int pointerId) const { return _down.contains(pointerId); }
    // Whether the pointer was lifted (not cancelled) in this frame's input.
    bool WasPointerReleased(int pointerId) const { return _released.contains(pointerId); }
    std::vector<int> PointersDown() const;
    Vector2 LastPointerPosition() const { return _lastPosition; }

private:
    enum class Kind { Pointer, Key, Text, Composition };
    struct Queued {
        Kind kind;
        PointerInput pointer;
        Key key;
        std::string text;
    };
    void Queue(Queued q);

    std::vector<Queued> _queue;
    std::map<int, Vector2> _down;
    std::set<int> _released;
    Vector2 _lastPosition;
};

} // namespace Engine
