/*
 * Holds an on/off state and announces each change, first with its value and then through the event
 * for that state.
 */
#include "app/gui/Components/ToggleButton.h"

#include "engine/ui/Button.h"

namespace Gui::Components {

Engine::Button* ToggleButton::GetButton() {
    if (!_button) _button = GetComponent<Engine::Button>();
    return _button.Get();
}

void ToggleButton::SetButton(Engine::Button* button) { _button = button; }

void ToggleButton::ChangeState(bool b) {
    // Stored before the events, so a listener calling IsOn() sees the new value.
    _isOn = b;
    OnValueChanged.Invoke(b);
    if (b)
        OnIsOn.Invoke();
    else
        OnIsOff.Invoke();
}

} // namespace Gui::Components
