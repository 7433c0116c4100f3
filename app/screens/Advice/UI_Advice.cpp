/*
 * Runs one fold-out question of the advice list. Items know nothing of each other: each listens to
 * the shared static OnSetOn event, and unfolding one announces it there so that the rest fold.
 * Displaying the advice screen folds them all again.
 */
#include "app/screens/Advice/UI_Advice.h"

#include "app/gui/Components/ScrollRectExtensions.h"
#include "app/screens/Advice/WineAdviceScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Advice {

void UI_Advice::OnCreate() {
    Fold();
    OnSetOn.Add(*this, [this](UI_Advice* opened) {
        // The item that opened gets its own event too and must not fold itself.
        if (opened != this) Fold();
    });
    WineAdviceScreen::OnDisplayed.Add(*this, [this] { Fold(); });
}

void UI_Advice::Setup(const WineAdvice& advice, Engine::ScrollRect* scrollRect) {
    if (question) question->SetText(advice.Question());
    if (answer) answer->SetText(advice.Answer());
    _scrollRect = scrollRect;
}

// The answer's active flag is the only record of the state; without an answer, Toggle always
// unfolds.
bool UI_Advice::IsUnfolded() const { return answer && answer->GetSceneObject().IsActiveSelf(); }

void UI_Advice::Toggle() {
    if (IsUnfolded())
        Fold();
    else
        Unfold();
}

void UI_Advice::Fold() {
    if (answer) answer->GetSceneObject().SetActive(false);
    if (buttonIcon) buttonIcon->SetText(foldedSprite);
    if (question && !normal.empty()) question->SetFont(normal);
}

void UI_Advice::Unfold() {
    if (answer) answer->GetSceneObject().SetActive(true);
    if (buttonIcon) buttonIcon->SetText(unfoldedSprite);
    // Announced before scrolling, because answers that fold move the question.
    OnSetOn.Invoke(this);
    if (_scrollRect && question)
        if (auto* target = Engine::RectTransform::Of(question->GetSceneObject()))
            Gui::Components::ScrollRectExtensions::SnapTo(*_scrollRect.Get(), *target, 40, 40);
    if (question && !semiBold.empty()) question->SetFont(semiBold);
}

} // namespace Advice
