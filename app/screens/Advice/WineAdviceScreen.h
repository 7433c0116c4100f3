#pragma once
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "engine/core/Event.h"
#include "engine/core/Template.h"

namespace Engine {
class ScrollRect;
}

namespace Advice {

// Every advice as a fold-out item ("WineAdvices"), built once on the first frame, all folded again each
// time the screen is shown.
class WineAdviceScreen : public Gui::Screen::Base::AnimatedScreen {
public:
    static inline Engine::Event<> OnDisplayed;

    Engine::Template adviceTemplate;
    Engine::WeakRef<Engine::ScrollRect> adviceList;

    void BuildAdvicesUI();
    void OnDisplay(Gui::Screen::Interface::IScreen& screen) override;

protected:
    void OnStart() override { BuildAdvicesUI(); }
};

} // namespace Advice
