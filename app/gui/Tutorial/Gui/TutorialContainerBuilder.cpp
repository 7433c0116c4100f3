/*
 * Copies the stored tutorial page into the widgets, or resets them when there is none. Setup() and
 * Clear() change only the stored page and leave the drawing to RefreshGui(), so calling that again
 * redraws the same state. A widget that is not set is skipped.
 */
#include "app/gui/Tutorial/Gui/TutorialContainerBuilder.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tutorial::Gui {

void TutorialContainerBuilder::Setup(Page obj) {
    _currentTutorialPart = std::move(obj);
    RefreshGui();
}

void TutorialContainerBuilder::Clear() {
    _currentTutorialPart.reset();
    RefreshGui();
}

void TutorialContainerBuilder::RefreshGui() {
    // The steps below read the page without a check, so they need this test first.
    if (!_currentTutorialPart) {
        ClearGui();
        return;
    }
    SetupIllustration();
    SetupTitle();
    SetupMessage();
    SetupButtonText();
}

void TutorialContainerBuilder::ClearGui() {
    if (illustrationImage) illustrationImage->SetEnabled(false);
    if (titleText) titleText->SetText("");
    if (messageText) messageText->SetText("");
    if (buttonText) buttonText->SetText(DefaultButtonText);
}

void TutorialContainerBuilder::SetupIllustration() {
    if (!illustrationImage) return;
    const bool hasPicture = _currentTutorialPart->illustration != nullptr;
    // A page without a picture hides the image, so the previous page's sprite does not show.
    illustrationImage->SetEnabled(hasPicture);
    if (hasPicture) illustrationImage->SetSprite(_currentTutorialPart->illustration);
}

void TutorialContainerBuilder::SetupTitle() {
    if (titleText) titleText->SetText(_currentTutorialPart->title);
}

void TutorialContainerBuilder::SetupMessage() {
    if (messageText) messageText->SetText(_currentTutorialPart->message);
}

void TutorialContainerBuilder::SetupButtonText() {
    if (buttonText) buttonText->SetText(_currentTutorialPart->buttonText);
}

} // namespace Tutorial::Gui
