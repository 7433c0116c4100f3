#pragma once
#include "engine/core/Event.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/Control.h"

namespace Engine {

// A control that raises its click event when clicked while interactable.
class Button : public Control, public ClickHandler {
public:
    Event<>& OnClick() { return _onClick; }
    // Raises the click event as a pointer click would.
    void Click();

    void OnPointerClick(const PointerEvent& event) override;

private:
    Event<> _onClick;
};

} // namespace Engine
