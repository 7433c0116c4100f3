/*
 * Decides once per drag whether this view or its ancestors should handle it. OnDragBegin compares
 * the movement with the axes this view scrolls and stores the choice in _routeToParent; OnDrag and
 * OnDragEnd follow it, so one drag never changes hands midway.
 */
#include "app/gui/Helpers/ScrollRectEx.h"

#include "engine/core/SceneObject.h"

#include <cmath>

namespace Gui::Helpers {

void ScrollRectEx::ToAncestors(void (Engine::DragHandler::*step)(const Engine::PointerEvent&),
                               const Engine::PointerEvent& event) const {
    for (Engine::SceneObject* o = GetSceneObject().GetParent(); o; o = o->GetParent())
        for (const auto& component : o->Components())
            if (auto* handler = dynamic_cast<Engine::DragHandler*>(component.get());
                handler && component->IsEnabled())
                (handler->*step)(event);
}

void ScrollRectEx::OnPotentialDrag(const Engine::PointerEvent& event) {
    // The direction is not known yet, so both the ancestors and this view prepare for a drag.
    ToAncestors(&Engine::DragHandler::OnPotentialDrag, event);
    ScrollRect::OnPotentialDrag(event);
}

void ScrollRectEx::OnDragBegin(const Engine::PointerEvent& event) {
    const float dx = std::abs(event.delta.x), dy = std::abs(event.delta.y);
    // With horizontal scrolling off, a first move of (8, 3) goes to the ancestors. An exact
    // diagonal stays here.
    _routeToParent = (!GetHorizontal() && dx > dy) || (!GetVertical() && dx < dy);
    if (_routeToParent)
        ToAncestors(&Engine::DragHandler::OnDragBegin, event);
    else
        ScrollRect::OnDragBegin(event);
}

void ScrollRectEx::OnDrag(const Engine::PointerEvent& event) {
    if (_routeToParent)
        ToAncestors(&Engine::DragHandler::OnDrag, event);
    else
        ScrollRect::OnDrag(event);
}

void ScrollRectEx::OnDragEnd(const Engine::PointerEvent& event) {
    if (_routeToParent)
        ToAncestors(&Engine::DragHandler::OnDragEnd, event);
    else
        ScrollRect::OnDragEnd(event);
    // Cleared only after the end has been delivered to the side that received the beginning.
    _routeToParent = false;
}

} // namespace Gui::Helpers
