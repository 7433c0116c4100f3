/*
 * Builds a map from key to screen once, at creation, from what the interface lookup finds, and
 * serves requests by key from it. Those requests go through GetScreen, so an unknown key or a
 * destroyed screen is logged and nothing else happens. The bulk methods walk the map instead and
 * skip dead links silently.
 */
#include "app/gui/Managers/GuiManager.h"

#include "app/core/Helpers/InterfaceHelper.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "engine/core/Log.h"

namespace Managers {

using Gui::Screen::Interface::IScreen;

void GuiManager::OnCreate() {
    _instance = this;
    for (IScreen* screen : Helpers::InterfaceHelper::Find<IScreen>()) {
        const Engine::WeakRef<IScreen> link(screen);
        if (!link) continue;
        const std::string key = screen->GetKey();
        // try_emplace leaves an existing entry alone: the first screen found keeps the key.
        if (!_screensDict.try_emplace(key, link).second)
            Engine::Log::Error("GuiManager: a second screen has the key \"" + key +
                               "\"; it is not registered");
    }
}

void GuiManager::DisplayScreen(const std::string& key) {
    if (IScreen* screen = GetScreen(key)) screen->Display(true);
}

void GuiManager::HideScreen(const std::string& key) {
    if (IScreen* screen = GetScreen(key)) screen->Display(false);
}

IScreen* GuiManager::GetScreen(const std::string& key) const {
    auto it = _screensDict.find(key);
    IScreen* screen = it == _screensDict.end() ? nullptr : it->second.Get();
    if (!screen) Engine::Log::Error("GuiManager: no screen has the key \"" + key + "\"");
    return screen;
}

void GuiManager::HideAllScreen() {
    // A screen with a delayed exit, such as an AnimatedScreen set to Out, still counts as
    // displayed when this returns.
    for (const auto& [key, link] : _screensDict)
        if (IScreen* screen = link.Get(); screen && screen->IsDisplay()) screen->Display(false);
}

std::vector<IScreen*> GuiManager::GetDisplayedScreens() const {
    std::vector<IScreen*> shown;
    for (const auto& [key, link] : _screensDict)
        if (IScreen* screen = link.Get(); screen && screen->IsDisplay()) shown.push_back(screen);
    return shown;
}

} // namespace Managers
