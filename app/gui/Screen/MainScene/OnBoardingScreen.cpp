/*
 * Ends the onboarding by clearing the first-time flag and then hiding its screen; the flag is
 * cleared even without a GUI manager.
 */
#include "app/gui/Screen/MainScene/OnBoardingScreen.h"

#include "app/core/Managers/MainManager.h"
#include "app/gui/Managers/GuiManager.h"

void OnBoardingScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
}

void OnBoardingScreen::SetFirstTimeInApp() {
    Managers::MainManager::SetIsFirstTimeInApp(false);
    if (Managers::GuiManager* gui = Managers::GuiManager::Instance()) gui->HideScreen("OnBoarding");
}
