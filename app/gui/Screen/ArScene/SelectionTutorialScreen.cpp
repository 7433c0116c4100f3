/*
 * Shows the overlay at creation unless the stored flag says it was already watched; hiding it sets
 * that flag.
 */
#include "app/gui/Screen/ArScene/SelectionTutorialScreen.h"

#include "engine/storage/Preferences.h"

namespace Gui::Screen::ArScene {

void SelectionTutorialScreen::OnCreate() {
    Screen::OnCreate();
    if (Engine::Preferences::Current().GetInt(WatchedPrefKey) != 0) {
        HideCanvas();
        return;
    }
    // Registered before displaying, or this screen's own OnDisplay would miss the notification and
    // leave the overlay as it was.
    AddScreenListener(*this);
    DisplayCanvas();
}

void SelectionTutorialScreen::OnDisplay(Interface::IScreen&) {
    if (tutorialOverlay) tutorialOverlay->SetActive(true);
}

void SelectionTutorialScreen::OnHide(Interface::IScreen&) {
    Engine::Preferences::Current().SetInt(WatchedPrefKey, 1);
    if (tutorialOverlay) tutorialOverlay->SetActive(false);
}

} // namespace Gui::Screen::ArScene
