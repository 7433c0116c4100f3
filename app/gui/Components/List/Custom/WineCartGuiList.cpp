/*
 * Extends the setup of each cart item with its plus and minus buttons, which change the count of
 * the line's wine through CartActions.
 */
#include "app/gui/Components/List/Custom/WineCartGuiList.h"

#include "app/gui/Builders/Components/WineCartListItemBuilder.h"
#include "app/lists/Cart/CartActions.h"

namespace Gui::Components::List::Custom {

void WineCartGuiList::SetupAddedItem(Engine::SceneObject& instance,
                                     std::shared_ptr<Cart::Models::CartItem> obj) {
    // The base fills the item and connects its click; the buttons are an addition for items that
    // carry a WineCartListItemBuilder.
    GuiList::SetupAddedItem(instance, obj);
    auto* item = instance.GetComponent<Builders::Components::WineCartListItemBuilder>();
    if (!item) return;
    using Line = Builders::Components::WineCartListItemBuilder::LinePtr;
    // Assigned rather than added, so a reused instance keeps a single action.
    item->onIncreaseCountButtonClick = [](const Line& line) {
        Cart::CartActions::Current().IncreaseItemCount(line->wineObject);
    };
    item->onDecreaseCountButtonClick = [](const Line& line) {
        Cart::CartActions::Current().DecreaseItemCount(line->wineObject);
    };
}

} // namespace Gui::Components::List::Custom
