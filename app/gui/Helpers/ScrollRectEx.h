#pragma once
#include "engine/ui/ScrollRect.h"

namespace Gui::Helpers {

// A scroll view inside another: a drag across the axes it scrolls goes to the views around it instead.
class ScrollRectEx : public Engine::ScrollRect {
public:
    void OnPotentialDrag(const Engine::PointerEvent& event) override;
    void OnDragBegin(const Engine::PointerEvent& event) override;
    void OnDrag(const Engine::PointerEvent& event) override;
    void OnDragEnd(const Engine::PointerEvent& event) override;
    bool IsRoutingToParent() const { return _routeToParent; }

private:
    // Calls `step` on every drag handler of every ancestor, from the parent up.
    void ToAncestors(void (Engine::DragHandler::*step)(const Engine::PointerEvent&),
                     const Engine::PointerEvent& event) const;

    bool _routeToParent = false;
};

} // namespace Gui::Helpers
