#include "app/gui/Screen/MainScene/OnBoardingScreen.h"

#include "app/core/Static/AppData.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/storage/Preferences.h"

void OnBoardingScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
}

void OnBoardingScreen::SetFirstTimeInApp() {
    Engine::Preferences::Current().SetInt(Static::AppData::FirstTimePrefsKey, 1);
    if (Managers::GuiManager* gui = Managers::GuiManager::Instance()) gui->HideScreen("OnBoarding");
}
