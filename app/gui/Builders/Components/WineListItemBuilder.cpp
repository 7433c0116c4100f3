/*
 * Fills a wine item and keeps it in step with the wine, the cart and the favourites. Setup writes
 * what is fixed for a wine, such as its name, price and picture, while RefreshGui redraws what can
 * change: cart state, heart and button handlers. Changes arrive either from the wine itself, as
 * its listener, or from the two list events, which serve other objects with the same EAN. Detach
 * ends these subscriptions before the item changes wine, is cleared or is destroyed.
 */
#include "app/gui/Builders/Components/WineListItemBuilder.h"

#include "app/api/Pictos/PictosManager.h"
#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/Custom/SpriteGuiList.h"
#include "app/gui/Helpers/ItemButton.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "engine/core/Log.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Gui::Builders::Components {

namespace {

// Layouts need not have every label, so a null one is skipped.
void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetVisible(Engine::Text* text, bool visible) {
    if (text) text->GetSceneObject().SetActive(visible);
}

void SetVisible(Engine::SceneObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

} // namespace

std::string WineListItemBuilder::RvfRateLine(const API::Interfaces::IWineObject& wine) {
    return "<b>Note RVF : <color=black>" + wine.GetRvfRateString() + "</color></b>";
}

// Year 2015, colour "Rouge" and volume "75 cl" give "2015 - Rouge - 75 cl". With year 0 and no
// colour the line is just "75 cl".
std::string WineListItemBuilder::OriginLine(const API::Interfaces::IWineObject& wine) {
    std::string line;
    const auto append = [&line](const std::string& part) {
        if (part.empty()) return;
        // The separator is written only after an earlier part, so a missing part leaves no stray
        // dash at either end.
        if (!line.empty()) line += " - ";
        line += part;
    };
    if (wine.GetYear() > 0) append(std::to_string(wine.GetYear()));
    append(wine.GetColor());
    append(wine.GetVolume());
    return line;
}

void WineListItemBuilder::OnCreate() {
    _button = &Gui::Helpers::BindItemButton(Component::GetSceneObject(), [this] {
        if (_wineObject) _onClickEvent.Invoke(_wineObject);
    });
    RefreshGui();
}

// The wine was given a plain pointer to this item, which must be withdrawn before the item goes.
void WineListItemBuilder::OnDestroy() { Detach(); }

void WineListItemBuilder::Setup(WinePtr obj) {
    // Must run while _wineObject still names the old wine, or that wine would go on notifying this
    // item.
    Detach();
    _favoritesConnection = Favorites::FavoritesActions::Current().onFavoriteListChanged.Add(
        *this, [this](const WinePtr& wine) { OnChangeInFavoritesList(wine); });
    _cartConnection = Cart::CartActions::Current().onCartListChanged.Add(
        *this, [this](const WinePtr& wine) { OnChangeInCartList(wine); });
    _wineObject = std::move(obj);
    if (_wineObject) _wineObject->AddWineObjectListener(this);
    // Runs before the null check so that setting up a null wine blanks the item.
    RefreshGui();
    if (!_wineObject) return;
    const API::Interfaces::IWineObject& wine = *_wineObject;

    if (wineImage) {
        Pictos::PictosManager* pictos = Pictos::PictosManager::Instance();
        // The placeholder goes in first, so a reused item does not show the previous wine's
        // picture while the new one loads, or when there is none.
        wineImage->SetSprite(pictos ? pictos->emptyWineIcon : nullptr);
        if (!wine.GetSmallImagePath().empty()) wineImage->SetupAndDisplay(wine.GetSmallImagePath());
    }
    SetText(titleText, wine.GetDisplayName());
    // A rating of 0 counts as no rating and hides the line.
    SetVisible(rvfRateText, wine.GetRvfRate() > 0);
    SetText(rvfRateText, RvfRateLine(wine));
    SetText(priceText, wine.ShouldDisplayPrice() ? wine.GetPrice() + " €" : "");
    SetVisible(appellationText, !wine.GetAppellation().empty());
    SetText(appellationText, wine.GetAppellation());
    SetVisible(initialPriceText, false);
    if (pictosContainer) pictosContainer->Setup(wine.GetPictosForThumbnails());
    SetText(discountText, wine.GetDiscount());
    SetVisible(discountContainer, !wine.GetDiscount().empty());
    // Comes last, so the owner's callback can adjust widgets that are already filled.
    if (OnSetup) OnSetup(_wineObject);
}

// Leaves _wineObject in place, so callers replace or drop it themselves. Exchanging each
// connection for 0 keeps an old one from being removed twice; 0 is also what the first Setup
// passes, before anything is connected.
void WineListItemBuilder::Detach() {
    Favorites::FavoritesActions::Current().onFavoriteListChanged.Remove(
        std::exchange(_favoritesConnection, 0));
    Cart::CartActions::Current().onCartListChanged.Remove(std::exchange(_cartConnection, 0));
    if (_wineObject) _wineObject->RemoveWineObjectListener(this);
}

void WineListItemBuilder::Clear() {
    Detach();
    _wineObject = nullptr;
    RefreshGui();
}

void WineListItemBuilder::ClearGui() {
    if (wineImage) wineImage->Clear();
    SetText(titleText, "");
    SetText(rvfRateText, "");
    SetText(priceText, "");
    if (favoritesButton) favoritesButton->SetToggleOff(false);
}

// Can run any number of times for one wine, since every handler it sets replaces the earlier one.
// It does not rewrite the name, price or picture, which only Setup fills.
void WineListItemBuilder::RefreshGui() {
    if (!_wineObject) {
        ClearGui();
        return;
    }
    const bool inCart = _wineObject->IsInCart();
    SetVisible(inCartContainer, inCart);
    SetVisible(outOfCartContainer, !inCart);
    SetText(baselineText, OriginLine(*_wineObject));
    // Only the buttons of the container being shown are bound; a move in or out of the cart comes
    // back here and binds the others.
    if (inCart) {
        Bind(increaseButton, &WineListItemBuilder::onIncreaseCountButtonClick);
        Bind(decreaseButton, &WineListItemBuilder::onDecreaseCountButtonClick);
        ShowCartAmount();
    } else {
        Bind(shopButton, &WineListItemBuilder::onShopButtonClick);
    }
    if (favoritesButton) {
        // Clearing first keeps handlers from piling up: after three refreshes, one tap would
        // otherwise raise the favourite action three times.
        favoritesButton->onClick.Clear();
        favoritesButton->SetToggleState(_wineObject->IsInFavorites(), false);
        favoritesButton->onClick.Add(*this, [this] { Raise(&WineListItemBuilder::onFavoriteButtonClick); });
    }
    Bind(removeCartButton, &WineListItemBuilder::onRemoveCartButtonClick);
    // An inactive item skips the layout pass and starts no routine.
    if (Component::GetSceneObject().IsActiveInHierarchy()) StartRoutine(WaitAndRefreshLayout());
}

Engine::Routine WineListItemBuilder::WaitAndRefreshLayout() {
    // Waiting for the end of the frame lets the texts and container switches made in this frame
    // count in the rebuilt layout.
    co_await Engine::EndOfFrame{};
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(Component::GetSceneObject()))
        Engine::LayoutUpdater::RebuildNow(*rect);
}

void WineListItemBuilder::Bind(Engine::Button* button, WineAction WineListItemBuilder::*callback) {
    if (button)
        Extensions::ButtonExtensions::SetOnClickListener(
            *button, Engine::Guarded(*this, [this, callback] { Raise(callback); }));
}

// The single gate for the item's button actions: nothing is called without a wine or while the
// callback is unset. The member is read at click time, so owners may assign it after Setup.
void WineListItemBuilder::Raise(WineAction WineListItemBuilder::*callback) const {
    if (_wineObject && this->*callback) (this->*callback)(_wineObject);
}

void WineListItemBuilder::ShowCartAmount() {
    if (_wineObject) SetText(inCartAmountText, std::to_string(_wineObject->GetCartAmount()));
}

void WineListItemBuilder::OnAddedToCart() {
    Engine::Log::Info("Added to cart");
    // Entering the cart swaps the two containers and their buttons, so a full refresh is needed.
    RefreshGui();
}

void WineListItemBuilder::OnRemovedFromCart() {
    Engine::Log::Info("Removed from cart");
    RefreshGui();
}

void WineListItemBuilder::OnCartAmountChanged() {
    Engine::Log::Info("Cart amount changed");
    // The item stays in the same container here, so rewriting the number is enough.
    ShowCartAmount();
}

void WineListItemBuilder::OnAddedToFavorites() {
    Engine::Log::Info("Added to favorites");
    if (favoritesButton) favoritesButton->SetToggleOn(false);
}

void WineListItemBuilder::OnRemoveFromFavorites() {
    Engine::Log::Info("Removed from favorites");
    if (favoritesButton) favoritesButton->SetToggleOff(false);
}

// The item shows nothing about history, so these two notices are only logged.
void WineListItemBuilder::OnAddedToHistory() { Engine::Log::Info("Added to history"); }

void WineListItemBuilder::OnRemoveFromHistory() { Engine::Log::Info("Removed from history"); }

void WineListItemBuilder::OnChangeInFavoritesList(const WinePtr& wine) { RefreshIfOtherCopy(wine); }

void WineListItemBuilder::OnChangeInCartList(const WinePtr& wine) { RefreshIfOtherCopy(wine); }

// The item's own wine object already reports through the listener, so it is left out here. This
// covers a second object with the same EAN, for example one wine loaded by two lists.
void WineListItemBuilder::RefreshIfOtherCopy(const WinePtr& wine) {
    if (_wineObject && wine && wine != _wineObject && wine->GetEan() == _wineObject->GetEan()) RefreshGui();
}

} // namespace Gui::Builders::Components
