#pragma once
#include "app/gui/Interfaces/IToggleState.h"
#include "engine/core/Component.h"

namespace Engine {
class Text;
class Toggle;
} // namespace Engine

namespace Gui::Components {

// Shows a toggle's state in a text's style: bold and underlined when on.
class ToggleFeedback : public Engine::Component, public Interfaces::IToggleState {
public:
    Engine::Toggle* toggle = nullptr;
    Engine::Text* text = nullptr;

    bool IsOn() const override;
    void Toggle() override { SetToggleState(IsOn(), false); }
    void SetToggleOn(bool animate) override { SetToggleState(true, animate); }
    void SetToggleOff(bool animate) override { SetToggleState(false, animate); }
    // `animate` is ignored: the style changes at once.
    void SetToggleState(bool state, bool animate) override;

protected:
    void OnStart() override;
};

} // namespace Gui::Components
