/*
 * Puts the redirection screen on the page's root and fills the container with an icon, a message,
 * a waiting mark and a back button. The screen is handed pointers to the last three, while the
 * icon is fixed decoration.
 */
#include "app/scenes/ShopRedirectionView.h"

#include "app/lists/Cart/ShopRedirectionScreen.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace AppScenes {

void ShopRedirectionView::Build(Engine::SceneObject& root, Engine::SceneObject& container) {
    // Under the dialog's title and subtitle, within its card.
    constexpr float Body = Theme::Space(35);
    auto& screen = root.AddComponent<Cart::ShopRedirectionScreen>();
    screen.key = "ShopRedirection";
    // Offsets add up from `Body`, which is 280: the icon takes 96, so the message starts at 376
    // and, being 128 tall, ends at 504, one grid step above the waiting mark at 512.
    Widgets::Label(container, "Icon", "storefront", {Theme::IconFamily, Theme::IconSize * 2, Theme::Burgundy},
                   Body, Theme::Space(12));
    screen.messageText =
        &Widgets::Label(container, "Message", "", {Theme::TextFamily, Theme::BodySize, Theme::Charcoal},
                        Body + Theme::Space(12), Theme::Space(16));
    screen.waitingIndicator = &Widgets::Label(container, "Waiting", "hourglass_top",
                                              {Theme::IconFamily, Theme::IconSize, Theme::Gold},
                                              Body + Theme::Space(29), Theme::Space(10))
                                   .GetSceneObject();
    screen.backButton = &Widgets::Button(container, "Back", "Retour au panier", Theme::PrimaryButton,
                                         Theme::Cream, Body + Theme::Space(28), Theme::Space(70));
}

} // namespace AppScenes
