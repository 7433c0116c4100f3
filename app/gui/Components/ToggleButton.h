#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/ClickHandler.h"

namespace Engine {
class Button;
}

namespace Gui::Components {

// An on/off switch driven by clicks on its object; it always starts off.
class ToggleButton : public Engine::Component, public Engine::ClickHandler {
public:
    Engine::Event<bool> OnValueChanged;
    Engine::Event<> OnIsOn;
    Engine::Event<> OnIsOff;

    // The assigned button, or else the one on the same object, which is then kept.
    Engine::Button* GetButton();
    void SetButton(Engine::Button* button);
    bool IsOn() const { return _isOn; }
    void ChangeState(bool b);

    void OnPointerClick(const Engine::PointerEvent&) override { ChangeState(!_isOn); }

protected:
    void OnStart() override { OnValueChanged.Invoke(false); }

private:
    Engine::WeakRef<Engine::Button> _button;
    bool _isOn = false;
};

} // namespace Gui::Components
