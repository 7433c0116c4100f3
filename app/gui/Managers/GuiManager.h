#pragma once
#include "engine/core/Component.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Gui::Screen::Interface {
class IScreen;
}

namespace Managers {

// The registry of the main scene's screens, filled once at creation; shows, hides and hands out
// screens by key.
class GuiManager : public Engine::Component {
public:
    static GuiManager* Instance() { return _instance.Get(); }

    void DisplayScreen(const std::string& key);
    void HideScreen(const std::string& key);
    // The screen of that key, or null (logged) when there is none.
    Gui::Screen::Interface::IScreen* GetScreen(const std::string& key) const;
    // Hides every screen currently shown, each through its own Display(false).
    void HideAllScreen();
    // The screens shown now, in no particular order.
    std::vector<Gui::Screen::Interface::IScreen*> GetDisplayedScreens() const;

protected:
    void OnCreate() override;

private:
    static inline Engine::WeakRef<GuiManager> _instance;
    // Weak links: a destroyed screen reads as gone.
    std::unordered_map<std::string, Engine::WeakRef<Gui::Screen::Interface::IScreen>> _screensDict;
};

} // namespace Managers
