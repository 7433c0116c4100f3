#pragma once
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Gui::Screen::Interface {
class IScreen;
}

namespace Gui::Components::TabBar {

class TabBarItem;

// The bottom tab bar: selecting an item puts its screen on top and hides the previous one, while the
// selection marker slides under the item.
class TabBarController : public Engine::Component {
public:
    static constexpr int SelectedSortingOrder = 5;
    static constexpr int DeselectedSortingOrder = 0;
    static constexpr double FirstSelectionDelay = 0.1;
    static constexpr float BorderSlideSeconds = 0.25f;

    Engine::WeakRef<Engine::RectTransform> selectionBorder;

    void OnClickItem(TabBarItem& clickedItem);
    // Selects the first item showing `screenKey` and returns its screen; null when no item shows it.
    Screen::Interface::IScreen* SelectScreen(const std::string& screenKey);
    void SelectScreen(TabBarItem& item) { OnClickItem(item); }
    // Shows the screen again even when its item is already the selected one.
    Screen::Interface::IScreen* ForceSelectScreen(const std::string& screenKey);
    TabBarItem* GetSelectedItem() const { return _currentSelectedItem.Get(); }

protected:
    void OnStart() override;

private:
    TabBarItem* FindItem(const std::string& screenKey) const;

    std::vector<Engine::WeakRef<TabBarItem>> _tabBarItems;
    Engine::WeakRef<TabBarItem> _currentSelectedItem;
};

} // namespace Gui::Components::TabBar
