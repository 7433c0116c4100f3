#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Gui::Components::TabBar {
class TabBarController;
}

namespace Managers {

// What the back key (Escape in a window) does: it closes the sheet, dialog or popup on top; with none
// open, it goes back to the previous tab; on the first tab it does nothing and the app stays. A tap on
// the tab bar closes the sheets open over the tabs first.
class BackNavigation : public Engine::Component {
public:
    Engine::WeakRef<Gui::Components::TabBar::TabBarController> tabBar;
    std::string homeKey;
    // Screens drawn from this order up to (not including) the second close with the back key; below are
    // the tabs, above are the gates and the loading screen, which only their own buttons leave.
    int closableFromOrder = 6;
    int closableBelowOrder = 20;

    void Back();
    // Hides every open sheet, dialog and popup.
    void CloseSheets();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void RememberSelectedTab();

    // The tabs visited, the current one last, each once.
    std::vector<std::string> _tabHistory;
};

} // namespace Managers
