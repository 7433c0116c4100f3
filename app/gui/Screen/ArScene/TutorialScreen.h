#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

#include <functional>

namespace Engine {
class Button;
}

namespace Tutorial {
class TutorialController;
}

namespace Gui::Screen::ArScene {

// Hosts the scanning tutorial: it starts from the first page on every display, and ending or closing it
// hands over to whoever set onTutorialEnd (the scan screen, which then opens the camera).
class TutorialScreen : public Base::Screen, public Interface::IScreenListener {
public:
    static constexpr const char* Key = "Tutorial";

    std::function<void()> onTutorialEnd;
    Engine::WeakRef<Tutorial::TutorialController> tutorialController;
    Engine::WeakRef<Engine::Button> closeButton;

    void OnTutorialEnd();
    // Leaves without marking the tutorial as watched.
    void OnCloseButtonClick();
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen&) override {}

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::ArScene
