/*
 * Fills the advice list with one item per advice held by the manager, and sends that list back to
 * its starting position when the screen is displayed, before OnDisplayed is raised.
 */
#include "app/screens/Advice/WineAdviceScreen.h"

#include "app/screens/Advice/UI_Advice.h"
#include "app/screens/Advice/WineAdviceManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Advice {

// Items are appended and none removed, so a second call would list the advices twice. A missing
// manager or list leaves the screen empty without a log.
void WineAdviceScreen::BuildAdvicesUI() {
    auto* manager = WineAdviceManager::Instance();
    if (!manager || !adviceList || !adviceList->GetContent()) return;
    Engine::SceneObject& content = adviceList->GetContent()->GetSceneObject();
    for (const WineAdvice& advice : manager->Advices()) {
        Engine::SceneObject* item = Engine::Instantiate(adviceTemplate, &content);
        if (auto* view = item ? item->GetComponent<UI_Advice>() : nullptr)
            view->Setup(advice, adviceList.Get());
    }
}

void WineAdviceScreen::OnDisplay(Gui::Screen::Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    if (adviceList) adviceList->SetVerticalNormalizedPosition(1);
    OnDisplayed.Invoke();
}

} // namespace Advice
