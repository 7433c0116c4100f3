#pragma once
#include "engine/core/Object.h"
#include "engine/ui/PointerEvent.h"

#include <map>
#include <vector>

namespace Engine {

class Component;
class Graphic;
class Runtime;
class SceneObject;

// Routes the platform's pointers to the UI, then to 3-D colliders. Input is queued and handled in the
// frame's pointer phase: a press goes to the topmost graphic under the pointer (highest canvas sorting
// order, then latest in hierarchy order; hidden canvases, disabled graphics, non-targets and groups that
// do not block touches are passed over) and from there up to the nearest press, click and drag
// handlers. A release on the same click handler clicks it unless the pointer was dragged past the
// threshold. Positions are screen pixels, origin at the lower-left corner, y upwards.
class PointerRouter {
public:
    PointerRouter();
    ~PointerRouter();
    PointerRouter(const PointerRouter&) = delete;
    PointerRouter& operator=(const PointerRouter&) = delete;

    static PointerRouter& Current();

    void PointerDown(int pointerId, Vector2 screen);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    // Handles the queued input; the pointer phase calls it.
    void ProcessInput();

    float GetDragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels);

    // Graphics under the point that can take the pointer, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    Graphic* Raycast(Vector2 screen) const;
    bool IsPointerOverUI(Vector2 screen) const { return Raycast(screen) != nullptr; }
    // Whether the primary pointer is over a UI graphic.
    bool IsPointerOverUI() const { return IsPointerOverUI(_primaryPosition); }

    // The primary pointer (id 0: the mouse or first touch) during this frame.
    bool WasPrimaryPressedThisFrame() const { return _primaryPressed; }
    bool WasPrimaryReleasedThisFrame() const { return _primaryReleased; }
    bool IsPrimaryDown() const { return _pointers.contains(0); }
    Vector2 GetPrimaryPosition() const { return _primaryPosition; }

private:
    enum class Kind { Down, Move, Up };
    struct Input {
        Kind kind;
        int pointerId;
        Vector2 position;
    };
    struct Pointer {
        PointerEvent event;
        WeakRef<Component> press, click, drag, collider;
    };

    void Queue(Kind kind, int pointerId, Vector2 screen);
    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    void PressCollider(Pointer& pointer);
    void ReleaseCollider(Pointer& pointer);

    Runtime& _runtime;
    int _phaseHandler;
    std::vector<Input> _queue;
    std::map<int, Pointer> _pointers;
    float _dragThreshold = 10;
    Vector2 _primaryPosition{-1, -1};
    bool _primaryPressed = false;
    bool _primaryReleased = false;
};

} // namespace Engine
