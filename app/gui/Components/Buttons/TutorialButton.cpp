/*
 * Opens the tutorial screen when the object's button is clicked.
 */
#include "app/gui/Components/Buttons/TutorialButton.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/ui/Button.h"

namespace Gui::Components::Buttons {

void TutorialButton::OnStart() {
    _button = GetComponent<Engine::Button>();
    // On an object without a button nothing is bound, though OnButtonClick can still be called
    // directly.
    if (_button)
        Extensions::ButtonExtensions::SetOnClickListener(*_button.Get(),
                                                         Engine::Guarded(*this, [this] { OnButtonClick(); }));
}

void TutorialButton::OnButtonClick() {
    // Without a GUI manager the click does nothing.
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen("Tutorial");
}

} // namespace Gui::Components::Buttons
