#pragma once
#include "engine/core/Vector2.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Gui::Components {

// Scrolling a view to show one of its items.
class ScrollRectExtensions {
public:
    // Moves the content so that `target`, shifted by the offsets, sits at the view's origin along each
    // axis the view scrolls; along an axis it does not scroll the content's anchored position becomes 0.
    static void SnapTo(Engine::ScrollRect& scrollRect, const Engine::RectTransform& target, float offsetX = 0,
                       float offsetY = 0);
    // After bringing every canvas up to date: the content's position and the target's, in the view's local
    // space. False when the view has no content.
    static bool LocalPositions(Engine::ScrollRect& scrollRect, const Engine::RectTransform& target,
                               Engine::Vector2& content, Engine::Vector2& position);
};

} // namespace Gui::Components
