#pragma once

namespace Engine {

class Component;
class LayoutController;
class LayoutSizeSource;
class RectTransform;
class SceneObject;

// Rebuilds layouts. Changes mark the outermost layout above them; the frame's layout phase rebuilds
// every marked one, and a caller that needs the rectangles at once rebuilds one rectangle immediately.
class LayoutUpdater {
public:
    static void Invalidate(RectTransform& rect);
    // Marks the layout around a UI object; objects with a plain transform are ignored.
    static void Invalidate(const SceneObject& object);
    // A layout component taking part in (or leaving) the layout of its object, from its enable and
    // disable steps; either part may be null.
    static void Join(Component& component, LayoutSizeSource* source, LayoutController* controller);
    static void Leave(Component& component, LayoutSizeSource* source, LayoutController* controller);
    // Sizes inputs children first and applies controllers parents first, horizontally then vertically,
    // over the active subtree of `rect`.
    static void RebuildNow(RectTransform& rect);
};

} // namespace Engine
