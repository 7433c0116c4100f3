#pragma once
#include "app/gui/Components/List/Base/GuiList.h"
#include "app/lists/Cart/Models/CartItem.h"

#include <memory>

namespace Gui::Components::List::Custom {

// The cart's lines; plus and minus go to the cart.
class WineCartGuiList : public Base::GuiList<std::shared_ptr<Cart::Models::CartItem>> {
public:
    void SetupAddedItem(Engine::SceneObject& instance, std::shared_ptr<Cart::Models::CartItem> obj) override;
};

} // namespace Gui::Components::List::Custom
