/*
 * Shows the advice of the day on the home page, staying hidden until one arrives. The latest
 * advice is kept, so each display of the home page sets the block up again, which cuts a long
 * answer that had been opened in full.
 */
#include "app/screens/Advice/UI_DailyAdvice.h"

#include "app/screens/Advice/WineAdviceManager.h"
#include "app/screens/Home/HomeScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace Advice {

void UI_DailyAdvice::OnCreate() {
    GetSceneObject().SetActive(_currentAdvice.has_value());
    WineAdviceManager::OnDailyWineAdviceLoaded.Add(*this, [this](const WineAdvice& advice) {
        _currentAdvice = advice;
        SetupDailyAdvice();
    });
    Home::HomeScreen::OnDisplayed.Add(*this, [this] { SetupDailyAdvice(); });
}

void UI_DailyAdvice::SetupDailyAdvice() {
    if (!_currentAdvice) return;
    GetSceneObject().SetActive(true);
    if (question) question->SetText(_currentAdvice->Question());
    // With maxWord at 38, an answer of 38 words is shown whole and one of 39 is cut.
    if (_currentAdvice->AnswerWordCount() > WineAdvice::maxWord)
        ShowShortAnswer();
    else
        ShowFullAnswer();
}

void UI_DailyAdvice::ShowFullAnswer() {
    if (!_currentAdvice) return;
    if (answer) answer->SetText(_currentAdvice->Answer());
    if (showMoreButton) showMoreButton->SetActive(false);
}

void UI_DailyAdvice::ShowShortAnswer() {
    if (!_currentAdvice) return;
    if (answer) answer->SetText(_currentAdvice->ShortAnswer());
    if (showMoreButton) showMoreButton->SetActive(true);
}

} // namespace Advice
