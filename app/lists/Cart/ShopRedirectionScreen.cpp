/*
 * Switches a screen between waiting and unreachable. ShowState sets the message, indicator and
 * back button together, and the button's own active flag is the only record of the state.
 */
#include "app/lists/Cart/ShopRedirectionScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Cart {

void ShopRedirectionScreen::OnCreate() {
    Screen::OnCreate();
    if (backButton) Extensions::ButtonExtensions::SetOnClickListener(*backButton, [this] { Display(false); });
    ShowState(false);
}

void ShopRedirectionScreen::Display(bool display) {
    // Goes back to waiting before showing, so an earlier failure does not reappear. Hiding leaves
    // the state as it is.
    if (display) ShowState(false);
    Screen::Display(display);
}

void ShopRedirectionScreen::ShowUnreachable() { ShowState(true); }

bool ShopRedirectionScreen::IsUnreachableShown() const {
    // Without a back button the answer is false.
    return backButton && backButton->GetSceneObject().IsActiveSelf();
}

void ShopRedirectionScreen::ShowState(bool unreachable) {
    if (messageText) messageText->SetText(unreachable ? UnreachableMessage : WaitingMessage);
    if (waitingIndicator) waitingIndicator->SetActive(!unreachable);
    if (backButton) backButton->GetSceneObject().SetActive(unreachable);
}

} // namespace Cart
