/*
 * Handles the back button by closing the top screen or returning to an earlier tab. The sorting
 * order of the top displayed screen decides: at closableBelowOrder or above the press is ignored,
 * from closableFromOrder up to that limit the screen is hidden, and below it the tab history is
 * used. That history is kept current by checking the selected tab on every update.
 */
#include "app/gui/Managers/BackNavigation.h"

#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <climits>

namespace Managers {

namespace {

using Gui::Screen::Interface::IScreen;

int OrderOf(const IScreen& screen) {
    const Engine::Canvas* canvas = screen.GetSceneObject().GetComponent<Engine::Canvas>();
    // A screen without a canvas ranks as 0.
    return canvas ? canvas->GetSortingOrder() : 0;
}

} // namespace

void BackNavigation::OnCreate() {
    Engine::Input::Get().BackPressed.Add(*this, [this] { Back(); });
}

void BackNavigation::OnStart() {
    auto* bar = tabBar.Get();
    if (!bar) return;
    // Passing false adds this listener beside the tab bar's own, which must stay for the tab to be
    // selected.
    for (auto* item : bar->GetSceneObject().GetComponentsInChildren<Gui::Components::TabBar::TabBarItem>())
        item->AddOnClickListener([this](Gui::Components::TabBar::TabBarItem&) { CloseSheets(); }, false);
}

void BackNavigation::OnUpdate() { RememberSelectedTab(); }

void BackNavigation::RememberSelectedTab() {
    auto* bar = tabBar.Get();
    auto* item = bar ? bar->GetSelectedItem() : nullptr;
    if (!item || (!_tabHistory.empty() && _tabHistory.back() == item->relatedScreenKey)) return;
    // Each key is kept once, newest last: visiting A, B, C and then A leaves B, C, A.
    std::erase(_tabHistory, item->relatedScreenKey);
    _tabHistory.push_back(item->relatedScreenKey);
}

void BackNavigation::Back() {
    GuiManager* gui = GuiManager::Instance();
    if (!gui) return;
    IScreen* top = nullptr;
    int topOrder = INT_MIN;
    for (IScreen* screen : gui->GetDisplayedScreens())
        if (const int order = OrderOf(*screen); order > topOrder) top = screen, topOrder = order;
    if (top && topOrder >= closableBelowOrder) return;
    if (top && topOrder >= closableFromOrder) {
        gui->HideScreen(top->GetKey());
        return;
    }
    auto* bar = tabBar.Get();
    if (!bar) return;
    // Catches a tab selected since the last update, so the entry popped below is the current one.
    RememberSelectedTab();
    if (_tabHistory.size() > 1) {
        _tabHistory.pop_back();
        bar->SelectScreen(_tabHistory.back());
    } else if (!_tabHistory.empty() && _tabHistory.back() != homeKey) {
        // The last remaining tab leads to the home tab; once there, a further press changes
        // nothing.
        _tabHistory = {homeKey};
        bar->SelectScreen(homeKey);
    }
}

void BackNavigation::CloseSheets() {
    GuiManager* gui = GuiManager::Instance();
    if (!gui) return;
    for (IScreen* screen : gui->GetDisplayedScreens())
        if (const int order = OrderOf(*screen); order >= closableFromOrder && order < closableBelowOrder)
            gui->HideScreen(screen->GetKey());
}

} // namespace Managers
