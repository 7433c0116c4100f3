/*
 * Binds a recycled cell to one row: the index picks a wine from the list above, the item is filled
 * with it, and its buttons and click are connected. Binding again replaces the wine the cell
 * showed before.
 */
#include "app/gui/Components/List/ScrollIndexWineCallback.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"

namespace Gui::Components::List {

void ScrollIndexWineCallback::ScrollCellIndex(int idx) {
    Engine::SceneObject* parent = GetSceneObject().GetParent();
    // The search starts at the parent, so a cell without one finds no list.
    const ContainSearchList* list = parent ? parent->GetComponentInParent<ContainSearchList>() : nullptr;
    // The wine item may sit on the cell itself or inside it.
    auto* item = GetSceneObject().GetComponentInChildren<Builders::Components::WineListItemBuilder>(true);
    // With three results only 0 to 2 pass; any other index leaves the item as it was.
    if (!list || !item || idx < 0 || idx >= int(list->results.size())) return;

    using Wine = Builders::Components::WineListItemBuilder::WinePtr;
    item->Setup(list->results[std::size_t(idx)]);
    Custom::WineGuiList::SetManagerActions(*item);
    item->AddOnClickListener(
        [](Wine wine) {
            // The manager is looked up at the click, not at binding, and without one the click
            // does nothing.
            if (Managers::WineManager* manager = Managers::WineManager::Instance())
                manager->DisplayWineScreen(std::move(wine), -1);
        },
        true);
}

} // namespace Gui::Components::List
