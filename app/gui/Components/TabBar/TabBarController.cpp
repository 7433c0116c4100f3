/*
 * Keeps one tab selected and its screen on display. OnStart collects the items and listens to
 * their clicks, then selects the first after a short delay. Clicks and the calls by screen key all
 * end in OnClickItem, which swaps the screens, updates every item's toggle state and slides the
 * border. Items are held by weak references, so each use checks that the item still exists.
 */
#include "app/gui/Components/TabBar/TabBarController.h"

#include "app/core/Static/StaticMethods.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Components::TabBar {

namespace {

Screen::Interface::IScreen* ScreenOf(const TabBarItem& item) {
    Managers::GuiManager* gui = Managers::GuiManager::Instance();
    if (!gui) {
        Engine::Log::Error("TabBarController: no GuiManager to show \"" + item.relatedScreenKey + "\"");
        return nullptr;
    }
    return gui->GetScreen(item.relatedScreenKey);
}

} // namespace

void TabBarController::OnStart() {
    for (TabBarItem* item : GetSceneObject().GetComponentsInChildren<TabBarItem>(false)) {
        _tabBarItems.emplace_back(item);
        // The default argument makes this replace click listeners the item already had; one meant
        // to run beside it must be added later, with removeAllListeners false.
        item->AddOnClickListener([this](TabBarItem& clicked) { OnClickItem(clicked); });
    }
    StartRoutine(Static::StaticMethods::WaitAndExecuteMethod(FirstSelectionDelay, [this] {
        // The items are checked when the delay ends, since the first one may have been destroyed
        // meanwhile.
        if (_tabBarItems.empty() || !_tabBarItems.front()) {
            Engine::Log::Error("TabBarController: the tab bar has no item to select");
            return;
        }
        OnClickItem(*_tabBarItems.front().Get());
    }));
}

void TabBarController::OnClickItem(TabBarItem& clickedItem) {
    // Clicking the selected tab again changes nothing; ForceSelectScreen clears the selection
    // first to get past this test.
    if (&clickedItem == _currentSelectedItem.Get()) return;
    if (TabBarItem* current = _currentSelectedItem.Get()) {
        // The old screen is hidden before the new one is shown, so two items sharing a screen key
        // still leave that screen displayed.
        if (Screen::Interface::IScreen* previous = ScreenOf(*current)) {
            previous->SetSortingOrder(DeselectedSortingOrder);
            previous->Display(false);
        }
    }
    if (Screen::Interface::IScreen* next = ScreenOf(clickedItem)) {
        next->SetSortingOrder(SelectedSortingOrder);
        next->Display(true);
    }
    // The selection moves even when no screen was found, so the bar and its border still follow
    // the click.
    _currentSelectedItem = &clickedItem;
    for (const Engine::WeakRef<TabBarItem>& item : _tabBarItems)
        if (item) item->SetToggleState(item.Get() == &clickedItem);
    if (Engine::RectTransform* border = selectionBorder.Get()) {
        // A slide still running from a quick earlier click would fight this one.
        Engine::TweenSystem::Current().KillTweensOf(*border);
        Engine::UiTweens::AnchoredX(*border, clickedItem.GetTransform().GetLocalPosition().x,
                                    BorderSlideSeconds)
            .WithEase(Engine::Ease::BounceInOut);
    }
}

Screen::Interface::IScreen* TabBarController::SelectScreen(const std::string& screenKey) {
    TabBarItem* item = FindItem(screenKey);
    if (!item) return nullptr;
    OnClickItem(*item);
    // The screen is returned even if its item was already selected and OnClickItem did nothing.
    return ScreenOf(*item);
}

Screen::Interface::IScreen* TabBarController::ForceSelectScreen(const std::string& screenKey) {
    TabBarItem* item = FindItem(screenKey);
    if (!item) return nullptr;
    // Forgetting only a selection of this very item keeps another selected tab from staying on screen.
    if (item == _currentSelectedItem.Get()) _currentSelectedItem.Reset();
    OnClickItem(*item);
    return ScreenOf(*item);
}

TabBarItem* TabBarController::FindItem(const std::string& screenKey) const {
    for (const Engine::WeakRef<TabBarItem>& item : _tabBarItems)
        if (item && item->relatedScreenKey == screenKey) return item.Get();
    return nullptr;
}

} // namespace Gui::Components::TabBar
