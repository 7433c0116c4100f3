#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/ui/Color.h"

namespace Engine {
class Button;
}

namespace Gui::Screen {

// Shown while the app is offline, with a button that probes again; a successful probe hides it.
class InternetConnectionCheckScreen : public Base::Screen, public Interface::IScreenListener {
public:
    Engine::WeakRef<Engine::Button> retryButton;
    Engine::Color enabledColor{1, 1, 1, 1};
    Engine::Color disabledColor{1, 1, 1, 0.5f};

    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen&) override {}
    void OnRetryButtonClick();
    void OnRetryResponse(bool isConnected);
    void EnableRetry(bool enable);

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen
