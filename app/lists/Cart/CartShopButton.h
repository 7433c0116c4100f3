#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace Cart {

// The shop button: there exactly when the cart has a line, its text typed in anew at each change.
class CartShopButton : public Engine::Component {
public:
    static constexpr const char* Label = "Accéder à mon panier";
    static constexpr float TypingSeconds = 0.5f;

    Engine::Text* buttonText = nullptr;

    void OnCartChanged();
    void RefreshText();

protected:
    void OnStart() override;
};

} // namespace Cart
