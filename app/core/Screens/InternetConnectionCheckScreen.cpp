/*
 * Drives the offline screen's retry button through one cycle: a click disables it and starts a
 * probe, a failure enables it again, and a success hides the screen.
 */
#include "app/core/Screens/InternetConnectionCheckScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Gui::Screen {

void InternetConnectionCheckScreen::OnCreate() {
    Screen::OnCreate();
    if (Engine::Button* button = retryButton.Get())
        Extensions::ButtonExtensions::SetOnClickListener(*button, [this] { OnRetryButtonClick(); });
    // The screen listens to itself, which is how OnDisplay gets called.
    AddScreenListener(*this);
}

// A successful retry hides the screen with the button still disabled, so each display has to
// enable it again.
void InternetConnectionCheckScreen::OnDisplay(Interface::IScreen&) { EnableRetry(true); }

void InternetConnectionCheckScreen::OnRetryButtonClick() {
    // Disabled before the probe starts, so a second click cannot start another one meanwhile.
    EnableRetry(false);
    if (auto* connection = Managers::InternetConnectionManager::Instance())
        StartRoutine(
            connection->CheckInternetConnection([this](bool connected) { OnRetryResponse(connected); }));
}

void InternetConnectionCheckScreen::OnRetryResponse(bool isConnected) {
    if (isConnected)
        HideCanvas();
    else
        EnableRetry(true);
}

void InternetConnectionCheckScreen::EnableRetry(bool enable) {
    Engine::Button* button = retryButton.Get();
    if (!button) return;
    button->SetInteractable(enable);
    if (auto* image = button->GetComponent<Engine::Image>())
        image->SetColor(enable ? enabledColor : disabledColor);
}

} // namespace Gui::Screen
