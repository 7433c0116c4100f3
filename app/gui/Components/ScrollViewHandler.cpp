/*
 * Scrolls a view to a given child or to one of its ends. OnStart looks up the view on the same
 * object, and the other methods reach it through View(), so a call without a view logs a warning
 * and does nothing else. SnapTo works with positions in the view's local space, while the end
 * shortcuts go through ScrollTo with normalized ones.
 */
#include "app/gui/Components/ScrollViewHandler.h"

#include "app/gui/Components/ScrollRectExtensions.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Gui::Components {

void ScrollViewHandler::OnStart() { scrollRect = GetComponent<Engine::ScrollRect>(); }

Engine::ScrollRect* ScrollViewHandler::View() const {
    if (!scrollRect) Engine::Log::Warning("scrollRect is null");
    return scrollRect;
}

void ScrollViewHandler::SnapTo(const Engine::RectTransform& _child) {
    Engine::ScrollRect* view = View();
    if (!view) return;
    Engine::Vector2 c, t;
    // False means the view has no content, so returning here also protects the GetContent() call
    // below.
    if (!ScrollRectExtensions::LocalPositions(*view, _child, c, t)) return;
    // With vertical scrolling only, content at (0, 100) and child at (0, -200) give (0, 300); the
    // unscrolled axis keeps the content's own coordinate.
    const Engine::Vector2 position{view->GetHorizontal() ? c.x - t.x : c.x,
                                   view->GetVertical() ? c.y - t.y : c.y};
    if (isDebug)
        Engine::Log::Info("SnapTo " + _child.GetSceneObject().GetName() + ": " + std::to_string(position.x) +
                          ", " + std::to_string(position.y));
    view->GetContent()->SetAnchoredPosition(position);
}

void ScrollViewHandler::ScrollTo(float x, float y) {
    // Both axes are written on each call, so ScrollToTop also sets the horizontal position to 0.
    if (Engine::ScrollRect* view = View()) view->SetNormalizedPosition({x, y});
}

void ScrollViewHandler::ScrollToTop() { ScrollTo(0, 1); }

// The bottom and the right end share one position.
void ScrollViewHandler::ScrollToBottom() { ScrollTo(0, 0); }

void ScrollViewHandler::ScrollToRight() { ScrollTo(0, 0); }

void ScrollViewHandler::ScrollToLeft() { ScrollTo(1, 0); }

} // namespace Gui::Components
