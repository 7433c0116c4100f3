/*
 * Keeps a shop button in step with the cart. At start it subscribes to the manager's two events,
 * then sets its state by hand once. A count change only retypes the text, because it leaves the
 * set of lines alone.
 */
#include "app/lists/Cart/CartShopButton.h"

#include "app/lists/Cart/CartManager.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace Cart {

void CartShopButton::OnStart() {
    auto* manager = CartManager::Instance();
    if (!manager) return;
    manager->onCartChanged.Add(*this, [this] { OnCartChanged(); });
    manager->onItemCountChanged.Add(*this, [this](const CartManager::WinePtr&) { RefreshText(); });
    // A cart filled before this point raises no event here, so the first state is set directly.
    OnCartChanged();
}

void CartShopButton::OnCartChanged() {
    const auto* manager = CartManager::Instance();
    GetSceneObject().SetActive(manager && !manager->GetCartItems().empty());
    RefreshText();
}

void CartShopButton::RefreshText() {
    if (buttonText) Engine::UiTweens::TypeText(*buttonText, Label, TypingSeconds);
}

} // namespace Cart
