/*
 * Keeps the submit button in step with the acceptance toggle, and stores the acceptance on submit.
 */
#include "app/gui/Screen/MainScene/CGUScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Static/AppData.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Gui::Screen::MainScene {

void CGUScreen::OnCreate() {
    Screen::OnCreate();
    if (Engine::Button* button = submitButton.Get())
        Extensions::ButtonExtensions::SetOnClickListener(*button, [this] { OnSubmitButtonClick(); });
    if (Engine::Toggle* toggle = cguToggle.Get())
        toggle->OnValueChanged().Add(*this, [this](bool isOn) { OnToggleValueChanged(isOn); });
    // The toggle reports changes only, so the button's first state has to be set here.
    CheckToggles();
}

void CGUScreen::CheckToggles() {
    Engine::Button* button = submitButton.Get();
    if (!button) return;
    // A missing toggle counts as not accepted.
    const bool accepted = cguToggle && cguToggle->IsOn();
    button->SetInteractable(accepted);
    if (Engine::Graphic* image = button->GetSceneObject().GetComponent<Engine::Graphic>())
        image->SetColor(accepted ? enabledColor : disabledColor);
}

// The reported value is ignored because CheckToggles reads the toggle itself.
void CGUScreen::OnToggleValueChanged(bool) { CheckToggles(); }

void CGUScreen::OnSubmitButtonClick() {
    // Stored before hiding, so a listener told of the hide already finds the acceptance saved.
    Engine::Preferences::Current().SetInt(Static::AppData::CguPrefKey, 1);
    HideCanvas();
}

} // namespace Gui::Screen::MainScene
