/*
 * Declares the wine item used in lists. It holds its wine by shared pointer and is registered with
 * that wine as a listener, while buttons pass the wine to callbacks the owner assigns. The item
 * does not change the cart or favourites itself: the owner's action does, and the resulting
 * notices redraw the item. Setup and Clear pair up the subscriptions, so the wine must be changed
 * through them alone.
 */
#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Interfaces/IWineObjectListener.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Helpers/ClickAction.h"
#include "app/gui/Interfaces/IOnClickHandler.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Favorites {
class FavoriteButton;
}

namespace Gui::Components {
class DownloadableImage;
namespace List::Custom {
class SpriteGuiList;
}
} // namespace Gui::Components

namespace Gui::Builders::Components {

// A wine item: name, origin line, rating, price, pictograms and picture, with its heart and cart
// buttons. It follows the wine and the favourites and cart so that it changes as soon as they do.
class WineListItemBuilder
    : public Engine::Component,
      public Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>>,
      public Gui::Interfaces::IOnClickHandler<std::shared_ptr<API::Interfaces::IWineObject>>,
      public API::Interfaces::IWineObjectListener {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    using WineAction = std::function<void(const WinePtr&)>;

    // Called at the end of each Setup that receives a wine, once the widgets are filled; not
    // called for a null wine or on a plain refresh.
    WineAction OnSetup;
    // Reached only while the wine is out of the cart.
    WineAction onShopButtonClick;
    WineAction onFavoriteButtonClick;
    // This and the decrease action are reached only while the wine is in the cart.
    WineAction onIncreaseCountButtonClick;
    WineAction onDecreaseCountButtonClick;
    // Bound on every refresh that has a wine, in the cart or not.
    WineAction onRemoveCartButtonClick;

    // The widgets are not owned, and each may be null, which lets layouts show only part of a
    // wine.
    Gui::Components::DownloadableImage* wineImage = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* baselineText = nullptr;
    Engine::Text* rvfRateText = nullptr;
    Engine::Text* priceText = nullptr;
    // Hidden by every Setup that receives a wine; an owner that wants it can show it from OnSetup.
    Engine::Text* initialPriceText = nullptr;
    Engine::Text* inCartAmountText = nullptr;
    Engine::Text* discountText = nullptr;
    Engine::Text* appellationText = nullptr;
    Gui::Components::List::Custom::SpriteGuiList* pictosContainer = nullptr;
    // Shown only when the wine's discount text is not empty.
    Engine::SceneObject* discountContainer = nullptr;
    Engine::Button* shopButton = nullptr;
    Engine::Button* increaseButton = nullptr;
    Engine::Button* decreaseButton = nullptr;
    Engine::Button* removeCartButton = nullptr;
    Favorites::FavoriteButton* favoritesButton = nullptr;
    // With a wine set, exactly one of these two containers is switched on by each refresh.
    Engine::SceneObject* inCartContainer = nullptr;
    Engine::SceneObject* outOfCartContainer = nullptr;

    // The year, colour and volume present, joined by " - ".
    static std::string OriginLine(const API::Interfaces::IWineObject& wine);
    // The critic's rating, in the items' mark-up.
    static std::string RvfRateLine(const API::Interfaces::IWineObject& wine);

    // Null while the item is empty.
    WinePtr GetObject() const override { return _wineObject; }
    void Setup(WinePtr obj) override;
    void Clear() override;
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    void AddOnClickListener(std::function<void(WinePtr)> onClickAction, bool removeAllListeners) override {
        _onClickEvent.Add(std::move(onClickAction), removeAllListeners);
    }
    // Blanks the main widgets without letting go of the wine or its subscriptions; Clear does
    // both.
    void ClearGui();
    Engine::Routine WaitAndRefreshLayout();

    void OnAddedToCart() override;
    void OnRemovedFromCart() override;
    void OnCartAmountChanged() override;
    void OnAddedToFavorites() override;
    void OnRemoveFromFavorites() override;
    void OnAddedToHistory() override;
    void OnRemoveFromHistory() override;
    void OnChangeInFavoritesList(const WinePtr& wine);
    void OnChangeInCartList(const WinePtr& wine);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Detach();
    // Binds a button to call `callback` with the wine, replacing its handlers.
    void Bind(Engine::Button* button, WineAction WineListItemBuilder::*callback);
    // Calls the given action with the current wine, or does nothing if either is missing.
    void Raise(WineAction WineListItemBuilder::*callback) const;
    void ShowCartAmount();
    // Refreshes only for a different object that has the same EAN as the item's wine.
    void RefreshIfOtherCopy(const WinePtr& wine);

    WinePtr _wineObject;
    Engine::WeakRef<Engine::Button> _button;
    // Clicks on the item as a whole; the buttons inside it use the WineAction members instead.
    Gui::Helpers::ClickAction<WinePtr> _onClickEvent;
    // 0 means not connected, for this and the cart connection.
    Engine::EventConnection _favoritesConnection = 0;
    Engine::EventConnection _cartConnection = 0;
};

} // namespace Gui::Builders::Components
