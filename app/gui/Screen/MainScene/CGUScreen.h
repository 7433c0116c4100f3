#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "engine/ui/Color.h"

namespace Engine {
class Button;
class Toggle;
} // namespace Engine

namespace Gui::Screen::MainScene {

// The terms of use: the submit button can be pressed once the acceptance toggle is on.
class CGUScreen : public Base::Screen {
public:
    Engine::WeakRef<Engine::Toggle> cguToggle;
    Engine::WeakRef<Engine::Button> submitButton;
    Engine::Color enabledColor;
    Engine::Color disabledColor;

    void CheckToggles();
    void OnToggleValueChanged(bool isOn);
    // Remembers the acceptance and hides the screen.
    void OnSubmitButtonClick();

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::MainScene
