/*
 * Describes the version page as a template made of two callbacks: the second supplies a
 * RectTransform for the root, which the first depends on as soon as it stretches the root. The
 * first then builds the canvas, the background and the controls, and stores pointers to the
 * controls in the VersionCheckScreen component on the same root. The title and message start
 * empty, while the button captions are fixed here.
 */
#include "app/scenes/VersionCheckView.h"

#include "app/core/VersionCheck/VersionCheckScreen.h"
#include "app/scenes/Widgets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {
// Above the gates and the loading screen: an outdated app is told so first.
constexpr int VersionOrder = 35;
} // namespace

Engine::Template VersionCheckView::ScreenTemplate() {
    return Engine::Template(
        "VersionCheck",
        [](Engine::SceneObject& root) {
            Engine::RectTransform::Of(root)->Stretch();
            // Still below the toast canvas at 50, so toasts draw over this page.
            root.AddComponent<Engine::Canvas>().SetSortingOrder(VersionOrder);
            auto& scaler = root.AddComponent<Engine::CanvasScaler>();
            scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
            scaler.SetMatchWidthOrHeight(0.5f);
            // Created before the texts and buttons, so as the first sibling it draws behind them.
            Engine::SceneObject& background = Engine::RectTransform::CreateObject("Background", &root);
            Engine::RectTransform::Of(background)->Stretch();
            background.AddComponent<Engine::Image>().SetColor(Theme::Burgundy);

            auto& screen = root.AddComponent<ThirdParty::Vantor::VersionCheck::Scripts::VersionCheckScreen>();
            // The tops and heights form a column by hand: in Theme::Space units the title takes 40
            // to 54, the message 56 to 96, the update button 104 to 120 and the ignore button 124
            // to 140. A taller item means moving those below it.
            screen.titleText =
                &Widgets::Label(root, "Title", "", {Theme::SemiboldFamily, Theme::HeadingSize, Theme::Cream},
                                Theme::Space(40), Theme::Space(14));
            screen.messageText =
                &Widgets::Label(root, "Message", "", {Theme::TextFamily, Theme::BodySize, Theme::Cream},
                                Theme::Space(56), Theme::Space(40));
            screen.updateButton = &Widgets::Button(root, "Update", "Mettre à jour", Theme::GoldButton,
                                                   Theme::Charcoal, Theme::Space(104), Theme::Space(60));
            screen.ignoreButton = &Widgets::Button(root, "Ignore", "Plus tard", Theme::SecondaryButton,
                                                   Theme::Burgundy, Theme::Space(124), Theme::Space(60));
        },
        [] { return std::make_unique<Engine::RectTransform>(); });
}

} // namespace AppScenes
