/*
 * Steps through the tutorial pages and remembers in the preferences that the user has reached the
 * end. The two buttons lead to NextTutorial() and PreviousTutorial(), which move by way of
 * DisplayTutorial(), the one place where the index changes. OnCreate() only connects the buttons,
 * so the first page needs a call to DisplayFirstTutorial().
 */
#include "app/gui/Tutorial/TutorialController.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Tutorial/Gui/TutorialContainerBuilder.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"

#include <string>

namespace Tutorial {

bool TutorialController::IsTutorialWatched() {
    return Engine::Preferences::Current().GetInt(Static::AppData::TutorialPrefsKey) == 1;
}

void TutorialController::SetIsTutorialWatched(bool watched) {
    Engine::Preferences::Current().SetInt(Static::AppData::TutorialPrefsKey, watched ? 1 : 0);
}

void TutorialController::OnCreate() {
    if (nextButton)
        Extensions::ButtonExtensions::SetOnClickListener(
            *nextButton.Get(), Engine::Guarded(*this, [this] { OnNextButtonClick(); }));
    if (backButton)
        Extensions::ButtonExtensions::SetOnClickListener(
            *backButton.Get(), Engine::Guarded(*this, [this] { OnBackButtonClick(); }));
}

void TutorialController::DisplayFirstTutorial() { DisplayTutorial(0); }

void TutorialController::DisplayTutorial(int index) {
    // A bad index leaves both the page and the current index as they were; with no pages even 0 is
    // refused.
    if (index < 0 || index >= static_cast<int>(tutorialParts.size())) {
        Engine::Log::Error("Tutorial: no page " + std::to_string(index) + " of " +
                           std::to_string(tutorialParts.size()));
        return;
    }
    if (backButton) backButton->GetSceneObject().SetActive(index > 0);
    if (builder) builder->Setup(tutorialParts[static_cast<std::size_t>(index)]);
    _currentTutorialIndex = index;
}

bool TutorialController::NextTutorial() {
    // With 3 pages and index 2, 2 + 1 >= 3 holds, so there is no next page.
    if (_currentTutorialIndex + 1 >= static_cast<int>(tutorialParts.size())) return false;
    DisplayTutorial(_currentTutorialIndex + 1);
    return true;
}

void TutorialController::PreviousTutorial() {
    if (_currentTutorialIndex > 0) DisplayTutorial(_currentTutorialIndex - 1);
}

void TutorialController::OnNextButtonClick() {
    if (NextTutorial()) return;
    // Stored before the callback, so onTutorialEnd already sees the tutorial as watched.
    SetIsTutorialWatched(true);
    if (onTutorialEnd) onTutorialEnd();
}

void TutorialController::OnBackButtonClick() { PreviousTutorial(); }

} // namespace Tutorial
