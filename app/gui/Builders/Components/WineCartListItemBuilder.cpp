/*
 * Fills a cart row from a shared cart line and keeps its count up to date. Setup hooks the row
 * into the line's count callback, so a change of count rewrites one label without a full refresh.
 * Release undoes that hook and must run before the row drops or changes its line.
 */
#include "app/gui/Builders/Components/WineCartListItemBuilder.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Helpers/ItemButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Gui::Builders::Components {

namespace {
void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
} // namespace

void WineCartListItemBuilder::OnCreate() {
    _button = &Gui::Helpers::BindItemButton(Component::GetSceneObject(), [this] {
        // An empty row ignores clicks, so listeners never receive a null line from here.
        if (_cartItem) _onClickEvent.Invoke(_cartItem);
    });
    RefreshGui();
}

void WineCartListItemBuilder::Setup(LinePtr line) {
    // Release comes first, while _cartItem still names the old line. Setting up the same line
    // again also works, since the parameter keeps it alive.
    Release();
    _cartItem = std::move(line);
    if (_cartItem)
        _cartItem->onCountValueChanged =
            Engine::Guarded(*this, [this](int count) { OnCountValueChanged(count); });
    RefreshGui();
}

void WineCartListItemBuilder::Clear() {
    Release();
    RefreshGui();
}

// A line handed to another item must no longer write into this one.
void WineCartListItemBuilder::Release() {
    if (_cartItem) _cartItem->onCountValueChanged = nullptr;
    _cartItem = nullptr;
}

void WineCartListItemBuilder::ClearGui() {
    if (wineImage) wineImage->Clear();
    SetText(titleText, "");
    SetText(rvfRateText, "");
    SetText(priceText, "");
    // Without this, the buttons of an emptied row would keep the handlers of its last line.
    if (increaseButton) increaseButton->OnClick().Clear();
    if (decreaseButton) decreaseButton->OnClick().Clear();
}

void WineCartListItemBuilder::RefreshGui() {
    // A line without a wine is drawn as an empty row, though the row still holds it.
    if (!_cartItem || !_cartItem->wineObject) {
        ClearGui();
        return;
    }
    const API::Interfaces::IWineObject& wine = *_cartItem->wineObject;
    if (wineImage) {
        if (wine.GetSmallImagePath().empty())
            wineImage->Clear();
        else
            wineImage->SetupAndDisplay(wine.GetSmallImagePath());
    }
    SetText(titleText, wine.GetDisplayName());
    SetText(rvfRateText, WineListItemBuilder::RvfRateLine(wine));
    // A price string of "12.50" is shown as "12.50 €"; a wine that hides its price gets an empty
    // label.
    SetText(priceText, wine.ShouldDisplayPrice() ? wine.GetPrice() + " €" : "");
    Bind(increaseButton, &WineCartListItemBuilder::onIncreaseCountButtonClick);
    Bind(decreaseButton, &WineCartListItemBuilder::onDecreaseCountButtonClick);
    OnCountValueChanged(_cartItem->count);
}

void WineCartListItemBuilder::OnCountValueChanged(int count) { SetText(countText, std::to_string(count)); }

// Takes a pointer to the member and not the function itself, so the callback is read at click
// time: one assigned or replaced after Setup is still used.
void WineCartListItemBuilder::Bind(Engine::Button* button, LineAction WineCartListItemBuilder::*callback) {
    if (!button) return;
    Extensions::ButtonExtensions::SetOnClickListener(*button, Engine::Guarded(*this, [this, callback] {
        if (_cartItem && this->*callback) (this->*callback)(_cartItem);
    }));
}

} // namespace Gui::Builders::Components
