/*
 * Leads the close button and the tutorial's own end to the same exit, OnTutorialEnd. The screen
 * listens to itself in order to restart the tutorial whenever it is displayed.
 */
#include "app/gui/Screen/ArScene/TutorialScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Tutorial/TutorialController.h"
#include "engine/ui/Button.h"

namespace Gui::Screen::ArScene {

void TutorialScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
    if (closeButton)
        Extensions::ButtonExtensions::SetOnClickListener(
            *closeButton.Get(), Engine::Guarded(*this, [this] { OnCloseButtonClick(); }));
    if (tutorialController)
        tutorialController->onTutorialEnd = Engine::Guarded(*this, [this] { OnTutorialEnd(); });
}

void TutorialScreen::OnDisplay(Interface::IScreen&) {
    if (tutorialController) tutorialController->DisplayFirstTutorial();
}

void TutorialScreen::OnTutorialEnd() {
    // Hidden before the callback runs, so its owner finds this screen already closed when it opens
    // the next one.
    HideCanvas();
    if (onTutorialEnd) onTutorialEnd();
}

void TutorialScreen::OnCloseButtonClick() { OnTutorialEnd(); }

} // namespace Gui::Screen::ArScene
