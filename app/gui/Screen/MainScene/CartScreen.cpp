/*
 * Keeps the visible wine list in step with the cart manager. OnStart subscribes to cart changes,
 * but those that come while the screen is hidden are dropped; OnDisplay makes up for them with a
 * rebuild. Row clicks and the shop button are passed on to the wine and cart managers.
 */
#include "app/gui/Screen/MainScene/CartScreen.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Cart/CartManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace Gui::Screen::MainScene {

void CartScreen::OnStart() {
    if (auto* cart = Cart::CartManager::Instance())
        cart->onCartChanged.Add(*this, [this] { OnCartChanged(); });
    if (auto* button = cartShopButton.Get()) {
        // Listeners already on the button are dropped, so a click runs this handler alone.
        button->OnClick().Clear();
        button->OnClick().Add(*this, [this] { OnCartShopButtonClick(); });
    }
    if (wineGuiList) wineGuiList->onClickItem = [this](WinePtr wine) { OnClickListItem(std::move(wine)); };
}

void CartScreen::OnClickListItem(WinePtr wine) {
    // The sheet opens just above the cart, wherever the cart itself stands.
    const Engine::Canvas* canvas = GetCanvas();
    if (auto* wines = Managers::WineManager::Instance())
        wines->DisplayWineScreen(std::move(wine), canvas ? canvas->GetSortingOrder() : -1);
}

void CartScreen::OnCartShopButtonClick() {
    if (auto* cart = Cart::CartManager::Instance()) cart->OnCartShopButtonClick();
}

void CartScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    // OnCartChanged returns at once unless IsDisplay() is true, so it comes after the base class
    // has handled the display.
    OnCartChanged();
}

void CartScreen::OnHide(Interface::IScreen& screen) {
    AnimatedScreen::OnHide(screen);
    SetSortingOrder(defaultSortingOrder);
}

void CartScreen::OnCartChanged() {
    if (!IsDisplay()) return;
    auto* cart = Cart::CartManager::Instance();
    // A missing manager reads as an empty cart: the empty notice shows and the list is cleared.
    const auto wines = cart ? cart->GetWineObjects() : std::vector<WinePtr>{};
    if (emptyCartContainer) emptyCartContainer->SetActive(wines.empty());
    if (auto* list = wineGuiList.Get()) {
        list->ClearList();
        list->Setup(wines);
    }
}

} // namespace Gui::Screen::MainScene
