/*
 * Shows the title and message of a version record, with update and ignore buttons chosen by its
 * flags. SetupAndDisplay stores the record and RefreshGui draws it; the buttons pass their clicks
 * to VersionCheckManager. Every widget reference may be unset, and is then skipped.
 */
#include "app/core/VersionCheck/VersionCheckScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/VersionCheck/VersionCheckManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ThirdParty::Vantor::VersionCheck::Scripts {

namespace {
void Show(const Engine::WeakRef<Engine::Button>& button, bool shown) {
    if (button) button->GetSceneObject().SetActive(shown);
}
} // namespace

void VersionCheckScreen::OnStart() {
    if (updateButton)
        Extensions::ButtonExtensions::SetOnClickListener(*updateButton.Get(), [] {
            // The manager is looked up at the click, not captured, so a click after it has gone
            // does nothing.
            if (auto* manager = VersionCheckManager::Instance()) manager->OnUpdateButtonClick();
        });
    if (ignoreButton)
        Extensions::ButtonExtensions::SetOnClickListener(*ignoreButton.Get(), [] {
            if (auto* manager = VersionCheckManager::Instance()) manager->OnIgnoreButtonClick();
        });
}

void VersionCheckScreen::SetupAndDisplay(const std::any& targetObject) {
    // The pointer form of any_cast gives null for another type instead of throwing; the response
    // kept earlier is then shown again.
    if (const auto* response = std::any_cast<Models::VersionCheckResponse>(&targetObject))
        _response = *response;
    Display(true);
    RefreshGui();
}

void VersionCheckScreen::RefreshGui() {
    if (!_response) return ClearGui();
    if (titleText) titleText->SetText(_response->Title);
    if (messageText) messageText->SetText(_response->Message);
    // Maintenance hides both buttons, a forced update leaves the update button alone, and with
    // neither flag both are shown.
    Show(updateButton, !_response->IsMaintenance);
    Show(ignoreButton, !_response->ForceUpdate && !_response->IsMaintenance);
}

void VersionCheckScreen::ClearGui() {
    if (titleText) titleText->SetText("");
    if (messageText) messageText->SetText("");
    Show(updateButton, false);
    Show(ignoreButton, false);
    _response.reset();
}

} // namespace ThirdParty::Vantor::VersionCheck::Scripts
