#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

// The onboarding: finishing it means it is never offered again.
class OnBoardingScreen : public Gui::Screen::Base::Screen, public Gui::Screen::Interface::IScreenListener {
public:
    // Remembers that the onboarding is done, and hides it.
    void SetFirstTimeInApp();
    void OnDisplay(Gui::Screen::Interface::IScreen&) override {}
    void OnHide(Gui::Screen::Interface::IScreen&) override {}

protected:
    void OnCreate() override;
};
