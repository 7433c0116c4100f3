#include "app/scenes/ShopRedirectionView.h"

#include "app/lists/Cart/ShopRedirectionScreen.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace AppScenes {

void ShopRedirectionView::Build(Engine::SceneObject& root, Engine::SceneObject& container) {
    constexpr float Body = Theme::Space(36);
    auto& screen = root.AddComponent<Cart::ShopRedirectionScreen>();
    screen.key = "ShopRedirection";
    Widgets::Label(container, "Icon", "storefront", {Theme::IconFamily, Theme::IconSize * 2, Theme::Burgundy},
                   Body, Theme::Space(20));
    screen.messageText =
        &Widgets::Label(container, "Message", "", {Theme::TextFamily, Theme::BodySize, Theme::Charcoal},
                        Body + Theme::Space(24), Theme::Space(24));
    screen.waitingIndicator = &Widgets::Label(container, "Waiting", "hourglass_top",
                                              {Theme::IconFamily, Theme::IconSize, Theme::Gold},
                                              Body + Theme::Space(50), Theme::Space(12))
                                   .GetSceneObject();
    screen.backButton = &Widgets::Button(container, "Back", "Retour au panier", Theme::PrimaryButton,
                                         Theme::Cream, Body + Theme::Space(52), Theme::Space(70));
}

} // namespace AppScenes
