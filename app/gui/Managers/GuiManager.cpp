#include "app/gui/Managers/GuiManager.h"

#include "app/core/Helpers/InterfaceHelper.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "engine/core/Log.h"

namespace Managers {

using Gui::Screen::Interface::IScreen;

void GuiManager::OnCreate() {
    _instance = this;
    for (IScreen* screen : Helpers::InterfaceHelper::Find<IScreen>()) {
        const auto* object = dynamic_cast<const Engine::Object*>(screen);
        if (!object) continue;
        const std::string key = screen->GetKey();
        if (!_screensDict.try_emplace(key, Entry{screen, object->LifeToken()}).second)
            Engine::Log::Error("GuiManager: a second screen has the key \"" + key + "\"; it is not registered");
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
    if (it == _screensDict.end() || !it->second.life->alive) {
        Engine::Log::Error("GuiManager: no screen has the key \"" + key + "\"");
        return nullptr;
    }
    return it->second.screen;
}

void GuiManager::HideAllScreen() {
    for (const auto& [key, entry] : _screensDict)
        if (entry.life->alive && entry.screen->IsDisplay()) entry.screen->Display(false);
}

} // namespace Managers
