#pragma once
#include "app/gui/Screen/Base/Screen.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace Cart {

// Shown while the cart is handed over to the reservation site. When the site's address does not come,
// it says so and offers the way back instead of waiting for ever.
class ShopRedirectionScreen : public Gui::Screen::Base::Screen {
public:
    static constexpr const char* WaitingMessage = "Redirection vers le site de réservation dans un instant…";
    static constexpr const char* UnreachableMessage =
        "Le site de réservation ne peut pas être joint pour le moment. Votre panier est conservé.";

    Engine::Text* messageText = nullptr;
    // Shown while waiting; may be absent.
    Engine::SceneObject* waitingIndicator = nullptr;
    // Shown only when the site cannot be reached; hides the screen.
    Engine::Button* backButton = nullptr;

    void Display(bool display) override;
    void ShowUnreachable();
    bool IsUnreachableShown() const;

protected:
    void OnCreate() override;

private:
    void ShowState(bool unreachable);
};

} // namespace Cart
