#pragma once
#include "app/gui/Tutorial/Data/Base/TutorialPart.h"
#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
}

namespace Tutorial {

namespace Gui {
class TutorialContainerBuilder;
}

// Walks through the tutorial's pages; moving forward from the last page marks the tutorial as watched.
class TutorialController : public Engine::Component {
public:
    std::function<void()> onTutorialEnd;
    Engine::WeakRef<Gui::TutorialContainerBuilder> builder;
    Engine::WeakRef<Engine::Button> nextButton;
    Engine::WeakRef<Engine::Button> backButton; // may be absent
    std::vector<Data::Base::TutorialPart> tutorialParts;

    // "TutorialWatched21" holds 1.
    static bool IsTutorialWatched();
    static void SetIsTutorialWatched(bool watched);

    void DisplayFirstTutorial();
    void DisplayTutorial(int index);
    // False on the last page (nothing changes then).
    bool NextTutorial();
    void PreviousTutorial();
    void OnNextButtonClick();
    void OnBackButtonClick();
    int CurrentIndex() const { return _currentTutorialIndex; }

protected:
    void OnCreate() override;

private:
    int _currentTutorialIndex = 0;
};

} // namespace Tutorial
