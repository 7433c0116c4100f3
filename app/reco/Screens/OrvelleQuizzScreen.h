#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"
#include "app/reco/Orvelle/Entities/OrvelleReco.h"
#include "app/reco/Screens/OrvelleQuestion.h"

#include <array>
#include <vector>

namespace Engine {
class Slider;
class Text;
class Toggle;
} // namespace Engine

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Gui::Screen::Orvelle {

// The taste quiz: seven questions one at a time (the morning drink on its own panel, five taste questions
// on a shared one, the price band on a third), a dotted progress slider, then the result panel that waits
// for the recommendation service and lists the wines it recommends. The controls of its layout call the
// public steps: an answer toggle switched on calls ChooseAnswer and ShowNextButton(true); the next, return
// and result buttons call NextStep, PreviousStep and GetPersonalizedResult.
class OrvelleQuizzScreen : public Base::Screen, public Interface::IScreenListener {
public:
    using Toggles = std::array<Engine::Toggle*, 4>;
    static constexpr const char* ResultTitle = "Vos recommandations œnologiques";
    static constexpr double DotTweenSeconds = 0.15;

    Components::List::Custom::WineGuiList* resultGuiList = nullptr;
    std::vector<OrvelleQuestion> questions;
    Engine::Text* questionLabel = nullptr;
    Engine::SceneObject* resultPanel = nullptr;
    Engine::SceneObject* resultButton = nullptr;
    Engine::SceneObject* returnButton = nullptr;
    Engine::SceneObject* nextButton = nullptr;
    Engine::SceneObject* coffeeQuestionModale = nullptr;
    Engine::SceneObject* questionModale = nullptr;
    Engine::SceneObject* priceQuestionModale = nullptr;
    Engine::Slider* dotCounter = nullptr;
    Toggles coffeeToggles{};
    Toggles toggles{};
    Toggles priceToggles{};
    Engine::SceneObject* wineListPanel = nullptr;
    Engine::SceneObject* loadingPanel = nullptr;
    Engine::SceneObject* errorPanel = nullptr;
    std::array<int, 7> answerIndexes{-1, -1, -1, -1, -1, -1, -1};
    int currentQuizzStep = 0;
    int currentChoosedAnswerIndex = -1;

    int MaxSteps() const { return static_cast<int>(questions.size()); }
    bool IsLastStep() const { return currentQuizzStep >= MaxSteps() - 1; }
    int& CurrentAnswer() { return answerIndexes[static_cast<std::size_t>(currentQuizzStep)]; }
    bool IsCoffeeQuestion() const { return currentQuizzStep == 0; }
    bool IsPriceQuestion() const { return currentQuizzStep + 1 == static_cast<int>(answerIndexes.size()); }

    void ChooseAnswer(int answerIndex) { currentChoosedAnswerIndex = answerIndex; }
    void ShowNextButton(bool show);
    void NextStep();
    void PreviousStep();
    void ValidateCurrentAnswer();
    void GetPersonalizedResult();
    // Asks again with the answers given, after a failure.
    void RetryPersonalizedResult();

    void Setup();
    void UpdateUI();
    void UpdateTogglesStatus();
    void ResetQuestionToggles();
    void ShowResultPanel(bool show);
    void ShowLoadingPanel();
    void ShowErrorPanel();
    void ShowWinePanel();
    void BuildWineList(const std::vector<::Orvelle::Entities::OrvelleReco>& recos);

    void OnDisplay(Interface::IScreen&) override { Setup(); }
    void OnHide(Interface::IScreen&) override {}

protected:
    void OnCreate() override;
    void OnStart() override { Setup(); }
    void OnDestroy() override;

private:
    Toggles& CurrentToggles();
    static void SetActive(Engine::SceneObject* object, bool active);
    void ShowOnly(Engine::SceneObject* panel);
    void RequestResult();
};

} // namespace Gui::Screen::Orvelle
