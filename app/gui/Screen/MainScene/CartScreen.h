#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <memory>

namespace Engine {
class Button;
}
namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Gui::Screen::MainScene {

// The cart ("Cart"): its wines in cart order, each row with its bottle count, and the hand-over to the
// shop. A line added or taken out rebuilds the list; a count change only updates its row. It may open
// above the wine sheet, and goes back to its own order when hidden.
class CartScreen : public Base::AnimatedScreen {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    Engine::WeakRef<Components::List::Custom::WineGuiList> wineGuiList;
    Engine::WeakRef<Engine::Button> cartShopButton;
    Engine::SceneObject* emptyCartContainer = nullptr;
    int defaultSortingOrder = 12;

    void OnClickListItem(WinePtr wine);
    void OnCartChanged();
    void OnCartShopButtonClick();
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnStart() override;
};

} // namespace Gui::Screen::MainScene
