/*
 * Binds the buttons of wine items to the cart and the favourites, and decides what a click on an
 * item does. SetupAddedItem lets the base fill the item, then adds the shared actions and this
 * list's own remove action. Clicks arrive in OnClickItem through the listener the base connected.
 */
#include "app/gui/Components/List/Custom/WineGuiList.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "engine/ui/Canvas.h"

namespace Gui::Components::List::Custom {

using Builders::Components::WineListItemBuilder;
using Wine = WineListItemBuilder::WinePtr;

void WineGuiList::SetupAddedItem(Engine::SceneObject& instance,
                                 std::shared_ptr<API::Interfaces::IWineObject> obj) {
    GuiList::SetupAddedItem(instance, obj);
    auto* item = instance.GetComponent<WineListItemBuilder>();
    if (!item) return;
    SetManagerActions(*item);
    // Set here and not in SetManagerActions, so other users of the shared actions choose their own
    // removal.
    item->onRemoveCartButtonClick = [](const Wine& wine) {
        Cart::CartActions::Current().RemoveWineFromCart(wine);
    };
}

void WineGuiList::OnClickItem(std::shared_ptr<API::Interfaces::IWineObject> itemObject) {
    // An owner's action replaces the wine screen entirely.
    if (onClickItem) return onClickItem(std::move(itemObject));
    Managers::WineManager* manager = Managers::WineManager::Instance();
    if (!manager) return;
    const Engine::Canvas* canvas = GetSceneObject().GetComponentInParent<Engine::Canvas>();
    // The sorting order of the canvas around the list is passed on so the screen can be placed
    // relative to it; without a canvas, -1 is passed.
    manager->DisplayWineScreen(std::move(itemObject), canvas ? canvas->GetEffectiveSortingOrder() : -1);
}

// Static and free of captured state, so cells outside a WineGuiList can use it too, as
// ScrollIndexWineCallback does. Each action looks up the current cart or favourites when it is
// pressed.
void WineGuiList::SetManagerActions(WineListItemBuilder& item) {
    item.onShopButtonClick = [](const Wine& wine) { Cart::CartActions::Current().AddWineObjectToCart(wine); };
    item.onFavoriteButtonClick = [](const Wine& wine) {
        Favorites::FavoritesActions::Current().OnFavoriteButtonClick(wine);
    };
    item.onIncreaseCountButtonClick = [](const Wine& wine) {
        Cart::CartActions::Current().IncreaseItemCount(wine);
    };
    item.onDecreaseCountButtonClick = [](const Wine& wine) {
        Cart::CartActions::Current().DecreaseItemCount(wine);
    };
}

} // namespace Gui::Components::List::Custom
