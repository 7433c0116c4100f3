#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {

class Canvas;
class RectTransform;
class Runtime;

// The runtime's UI bookkeeping: the screen size the root canvases cover, the canvases, and the layouts
// waiting for the frame's layout phase. Made on first use, it adds itself to that phase.
class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current runtime's system, or null when there is no runtime.
    static UiSystem* Current();

    // Pixels of the screen; the platform sets them when the window changes.
    Vector2 GetScreenSize() const { return _screenSize; }
    void SetScreenSize(Vector2 size);

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Every live canvas, in the order they were created.
    std::vector<Canvas*> GetCanvases() const;

    void MarkLayoutDirty(RectTransform& root);
    bool IsRebuilding() const { return _rebuilding > 0; }
    void BeginRebuild() { ++_rebuilding; }
    void EndRebuild() { --_rebuilding; }

    // The frame's layout phase: sizes the root canvases, then rebuilds the marked layouts.
    void RunLayoutPass();
    // Updates every canvas and layout now, as the layout phase would.
    void UpdateNow() { RunLayoutPass(); }

private:
    void SizeRootCanvas(Canvas& canvas);

    Runtime& _runtime;
    int _phaseHandler;
    Vector2 _screenSize{1080, 1920};
    std::vector<WeakRef<Canvas>> _canvases;
    std::vector<WeakRef<RectTransform>> _dirty;
    std::vector<WeakRef<RectTransform>> _passDirty; // what the running pass rebuilds, kept for its room
    int _rebuilding = 0;
};

} // namespace Engine
