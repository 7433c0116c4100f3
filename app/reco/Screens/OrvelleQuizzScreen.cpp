/*
 * Runs the wine quiz from the first question to the recommended list. Setup clears the answers and
 * draws step 0; NextStep and PreviousStep then move currentQuizzStep, and UpdateUI redraws the
 * panels from it. A chosen answer waits in currentChoosedAnswerIndex until NextStep or
 * ValidateCurrentAnswer writes it into answerIndexes, at the current step. GetPersonalizedResult
 * sends that array through RequestResult, whose callbacks end in BuildWineList or in the error
 * panel. Layout pointers are checked for null before use, so a layout may leave a control out.
 */
#include "app/reco/Screens/OrvelleQuizzScreen.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>
#include <unordered_map>

namespace Gui::Screen::Orvelle {

using ::Orvelle::Entities::OrvelleReco;
using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

void OrvelleQuizzScreen::OnCreate() {
    Screen::OnCreate();
    // The screen listens to itself so that OnDisplay can run Setup and start the quiz afresh;
    // OnDestroy takes the registration back.
    AddScreenListener(*this);
    if (resultGuiList)
        resultGuiList->onClickItem = [](WinePtr wine) {
            // The manager is looked up at the moment of the click, so the callback holds no
            // pointer to it; without a manager the click does nothing.
            if (auto* wines = Managers::WineManager::Instance())
                wines->DisplayWineScreen(std::move(wine), -1);
        };
}

void OrvelleQuizzScreen::OnDestroy() { RemoveScreenListener(*this); }

void OrvelleQuizzScreen::SetActive(Engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// The order matters at the end: ShowResultPanel(false) empties the label and turns the return
// button on, and UpdateUI then puts in the first question and hides that button, as step 0 has
// nothing before it.
void OrvelleQuizzScreen::Setup() {
    answerIndexes.fill(-1);
    currentQuizzStep = 0;
    currentChoosedAnswerIndex = -1;
    ResetQuestionToggles();
    ShowResultPanel(false);
    UpdateUI();
}

void OrvelleQuizzScreen::UpdateUI() {
    if (questionLabel && currentQuizzStep < MaxSteps())
        questionLabel->SetText(questions[static_cast<std::size_t>(currentQuizzStep)].question);
    SetActive(coffeeQuestionModale, IsCoffeeQuestion());
    SetActive(priceQuestionModale, IsPriceQuestion());
    SetActive(questionModale, !IsCoffeeQuestion() && !IsPriceQuestion());
    SetActive(returnButton, currentQuizzStep > 0);
    // The slider runs from 0 to 1 over the steps: with seven questions, step 3 gives 3 / 6 = 0.5.
    // A single question would divide by zero, hence the check.
    if (dotCounter && MaxSteps() > 1)
        Engine::UiTweens::Value(*dotCounter,
                                static_cast<float>(currentQuizzStep) / static_cast<float>(MaxSteps() - 1),
                                DotTweenSeconds);
}

void OrvelleQuizzScreen::ShowNextButton(bool show) {
    SetActive(nextButton, show && !IsLastStep());
    SetActive(resultButton, show && IsLastStep());
}

void OrvelleQuizzScreen::NextStep() {
    // The answer is stored before the step moves, since CurrentAnswer() points at the slot of
    // whatever step is current.
    CurrentAnswer() = currentChoosedAnswerIndex;
    currentChoosedAnswerIndex = 0;
    if (IsLastStep()) return;
    ++currentQuizzStep;
    SetActive(nextButton, false);
    SetActive(resultButton, false);
    // The taste questions share these toggles, so the previous question's answer would otherwise
    // still be lit on the next one.
    for (Engine::Toggle* toggle : toggles)
        if (toggle) toggle->SetOn(false);
    // CurrentAnswer() is now the new step's slot: anything but -1 means the user came back and is
    // going forward again, so the old answer is lit and the button offered.
    if (CurrentAnswer() != -1) UpdateTogglesStatus();
    UpdateUI();
}

void OrvelleQuizzScreen::PreviousStep() {
    if (currentQuizzStep <= 0) return;
    --currentQuizzStep;
    UpdateTogglesStatus();
    UpdateUI();
}

OrvelleQuizzScreen::Toggles& OrvelleQuizzScreen::CurrentToggles() {
    if (IsCoffeeQuestion()) return coffeeToggles;
    return IsPriceQuestion() ? priceToggles : toggles;
}

void OrvelleQuizzScreen::UpdateTogglesStatus() {
    const int answer = CurrentAnswer();
    // Leaves the screen as it is for an unanswered question (-1), and keeps the index inside the
    // four toggles.
    if (answer < 0 || answer > 3) return;
    if (Engine::Toggle* toggle = CurrentToggles()[static_cast<std::size_t>(answer)]) toggle->SetOn(true);
    // Said again here, not only by the toggle: one that was already on tells nobody.
    ChooseAnswer(answer);
    ShowNextButton(true);
}

void OrvelleQuizzScreen::ResetQuestionToggles() {
    for (Toggles* panel : {&coffeeToggles, &toggles, &priceToggles})
        for (Engine::Toggle* toggle : *panel)
            if (toggle) toggle->SetOn(false);
    ShowNextButton(false);
}

void OrvelleQuizzScreen::ValidateCurrentAnswer() {
    CurrentAnswer() = currentChoosedAnswerIndex;
    currentChoosedAnswerIndex = 0;
}

// The last answer has to be stored before the request, which sends answerIndexes as it stands.
void OrvelleQuizzScreen::GetPersonalizedResult() {
    ValidateCurrentAnswer();
    ShowResultPanel(true);
    RequestResult();
}

// Skips ValidateCurrentAnswer: that call has already put the pending choice back to 0, and a
// second one would write this 0 over the last answer.
void OrvelleQuizzScreen::RetryPersonalizedResult() { RequestResult(); }

void OrvelleQuizzScreen::RequestResult() {
    // Comes before the request, so that a callback's panel replaces the loading panel and not the
    // reverse.
    ShowLoadingPanel();
    Managers::OrvelleManager::GetPersonalizedResult(
        answerIndexes,
        Engine::Guarded(*this, [this](const std::vector<OrvelleReco>& recos) { BuildWineList(recos); }),
        Engine::Guarded(*this, [this] { ShowErrorPanel(); }));
}

void OrvelleQuizzScreen::ShowResultPanel(bool show) {
    if (questionLabel) questionLabel->SetText(show ? ResultTitle : "");
    SetActive(returnButton, !show);
    SetActive(resultPanel, show);
    if (!show) return;
    // The result takes the place of the question: nothing of it stays under the list. UpdateUI brings the
    // question back.
    for (Engine::SceneObject* control :
         {coffeeQuestionModale, questionModale, priceQuestionModale, nextButton, resultButton})
        SetActive(control, false);
}

// The three states exclude each other. A null panel hides them all, because it matches no existing
// one.
void OrvelleQuizzScreen::ShowOnly(Engine::SceneObject* panel) {
    for (Engine::SceneObject* state : {wineListPanel, loadingPanel, errorPanel})
        SetActive(state, state == panel);
}

void OrvelleQuizzScreen::ShowLoadingPanel() { ShowOnly(loadingPanel); }
void OrvelleQuizzScreen::ShowErrorPanel() { ShowOnly(errorPanel); }
void OrvelleQuizzScreen::ShowWinePanel() { ShowOnly(wineListPanel); }

void OrvelleQuizzScreen::BuildWineList(const std::vector<OrvelleReco>& recos) {
    Managers::WineManager* wines = Managers::WineManager::Instance();
    // Nothing recommended: nothing to look up (an empty EAN list would ask for the whole catalogue).
    if (recos.empty() || !wines) {
        if (!wines)
            Engine::Log::Error(
                "<color=red>OrvelleQuizzScreen: no WineManager for the recommended wines</color>");
        if (resultGuiList) resultGuiList->Setup({});
        ShowWinePanel();
        return;
    }
    std::vector<std::string> eans;
    eans.reserve(recos.size());
    for (const OrvelleReco& reco : recos) eans.push_back(reco.ean);
    // The callback keeps its own copy of eans for the ranking, as the local vector is gone once
    // this method returns.
    wines->GetWineCollectionByEans(
        Engine::Guarded(*this,
                        [this, eans](std::shared_ptr<const Managers::WineManager::WineList> found) {
                            if (!found) {
                                ShowErrorPanel();
                                return;
                            }
                            // In the service's order, best match first, whatever order the catalogue answers
                            // in.
                            std::unordered_map<std::string, std::size_t> rank;
                            // emplace keeps the first entry of a repeated EAN, so it holds its
                            // best rank: A, B, A gives A = 0 and B = 1.
                            for (std::size_t i = 0; i < eans.size(); ++i) rank.emplace(eans[i], i);
                            std::vector<WinePtr> listed(found->begin(), found->end());
                            std::stable_sort(
                                listed.begin(), listed.end(), [&](const WinePtr& a, const WinePtr& b) {
                                    // A wine whose EAN was not asked for ranks as eans.size(),
                                    // after the others. For A, B asked and B, X, A found, the
                                    // ranks are 1, 2, 0 and the list becomes A, B, X. Equal ranks
                                    // stay in the catalogue's order.
                                    const auto ra = rank.find(a->GetEan()), rb = rank.find(b->GetEan());
                                    return (ra == rank.end() ? eans.size() : ra->second) <
                                           (rb == rank.end() ? eans.size() : rb->second);
                                });
                            if (resultGuiList) resultGuiList->Setup(listed);
                            ShowWinePanel();
                        }),
        eans);
}

} // namespace Gui::Screen::Orvelle
