#pragma once
#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Gui::Components {

// Scene-wired shortcuts to scroll the view on the same object to an item or an end.
class ScrollViewHandler : public Engine::Component {
public:
    bool isDebug = false;
    Engine::ScrollRect* scrollRect = nullptr;

    void SnapTo(const Engine::RectTransform& _child);
    void ScrollToTop();
    void ScrollToBottom();
    void ScrollToRight();
    void ScrollToLeft();

protected:
    void OnStart() override;

private:
    // The view, or null after the warning.
    Engine::ScrollRect* View() const;
    void ScrollTo(float x, float y);
};

} // namespace Gui::Components
