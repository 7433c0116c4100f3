/*
 * Declares a cart row that shares ownership of its line with the cart's other users. The row
 * changes no count itself: the plus and minus buttons hand the line to the owner's callbacks, and
 * the line reports the new count back through OnCountValueChanged.
 */
#pragma once
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Helpers/ClickAction.h"
#include "app/gui/Interfaces/IOnClickHandler.h"
#include "app/lists/Cart/Models/CartItem.h"
#include "engine/core/Component.h"

#include <functional>
#include <memory>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Gui::Components {
class DownloadableImage;
}

namespace Gui::Builders::Components {

// A cart line: the wine with its count and the plus and minus buttons.
class WineCartListItemBuilder
    : public Engine::Component,
      public Interfaces::IBuilder<std::shared_ptr<Cart::Models::CartItem>>,
      public Gui::Interfaces::IOnClickHandler<std::shared_ptr<Cart::Models::CartItem>> {
public:
    using LinePtr = std::shared_ptr<Cart::Models::CartItem>;
    using LineAction = std::function<void(const LinePtr&)>;

    // Called with the row's line; while unset, the button does nothing.
    LineAction onIncreaseCountButtonClick;
    LineAction onDecreaseCountButtonClick;
    // These widget pointers are not owned, and each may be null: the row skips what its layout
    // lacks.
    Gui::Components::DownloadableImage* wineImage = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* rvfRateText = nullptr;
    Engine::Text* priceText = nullptr;
    Engine::Button* increaseButton = nullptr;
    Engine::Button* decreaseButton = nullptr;
    Engine::Text* countText = nullptr;

    // Null before the first Setup and after Clear.
    LinePtr GetObject() const override { return _cartItem; }
    void Setup(LinePtr line) override;
    void Clear() override;
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }
    void AddOnClickListener(std::function<void(LinePtr)> onClickAction, bool removeAllListeners) override {
        _onClickEvent.Add(std::move(onClickAction), removeAllListeners);
    }
    // Blanks the widgets but keeps the line; Clear is the call that lets go of it.
    void ClearGui();
    void OnCountValueChanged(int count);

protected:
    void OnCreate() override;

private:
    void Bind(Engine::Button* button, LineAction WineCartListItemBuilder::*callback);
    // Removes the row's callback from the line, then drops the line.
    void Release();

    LinePtr _cartItem;
    Engine::WeakRef<Engine::Button> _button;
    Gui::Helpers::ClickAction<LinePtr> _onClickEvent;
};

} // namespace Gui::Builders::Components
