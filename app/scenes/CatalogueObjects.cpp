/*
 * Builds the two "no connection" views, a full screen and a popup, and the managers behind the
 * catalogue. ConnectionScreen makes the canvas and background of either view, and Content puts the
 * same message and retry button on it, centred on the screen or on a card. Build then creates the
 * managers under one parent and gives the connection manager the keys of both views and the tab
 * bar. The keys link the two halves, so both sides take them from the same constants.
 */
#include "app/scenes/CatalogueObjects.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/StockStatusManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// A box of the given size, centred on its parent and moved down by `y`.
SceneObject& Box(const char* name, SceneObject& parent, Engine::Vector2 size, float y) {
    // The sign of y is turned round because UI coordinates grow upwards: a negative y, such as the
    // icon's -30 spaces, ends up above the centre.
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, -y});
    return o;
}

// The message, its icon and the retry button, on `parent` (the whole screen or the popup's card).
Engine::Button& Content(SceneObject& parent, Engine::Color ink, float width) {
    // The parts are placed by their centres, in spaces from the middle: icon -40 to -20, title -17
    // to -7, message -6 to 6, button 12 to 28. They do not overlap, and they fit the popup's card,
    // which reaches from -45 to 45. A taller part means moving its neighbours.
    Widgets::Label(Box("Icon", parent, {width, Theme::Space(20)}, -Theme::Space(30)), "wifi_off",
                   {Theme::IconFamily, Theme::IconSize * 2, ink});
    Widgets::Label(Box("Title", parent, {width, Theme::Space(10)}, -Theme::Space(12)),
                   "Pas de connexion internet", {Theme::SemiboldFamily, Theme::HeadingSize, ink});
    Widgets::Label(Box("Message", parent, {width, Theme::Space(12)}, 0),
                   "Vérifiez votre connexion puis réessayez.", {Theme::TextFamily, Theme::BodySize, ink});

    SceneObject& button = Box("RetryButton", parent, {Theme::Space(50), Theme::Space(16)}, Theme::Space(20));
    button.AddComponent<Engine::Image>().SetColor(Theme::Gold);
    auto& shape = button.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(Theme::PrimaryButton.radius);
    shape.SetShadow(Theme::PrimaryButton.shadow, Theme::PrimaryButton.shadowBlur,
                    Theme::PrimaryButton.shadowOffset);
    Widgets::Label(Box("Label", button, {Theme::Space(50), Theme::Space(16)}, 0), "Réessayer",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal});
    // The caller receives the button because the screen component needs it; the object in the
    // scene keeps owning it.
    return button.AddComponent<Engine::Button>();
}

// The key names the root object and is also stored in the screen, so one string identifies both.
Gui::Screen::InternetConnectionCheckScreen& ConnectionScreen(Engine::Scene& scene, const char* key,
                                                             bool popup) {
    SceneObject& root = scene.CreateObject(key, std::make_unique<RectTransform>());
    RectTransform::Of(root)->Stretch();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(CatalogueObjects::NoConnectionOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    // Halfway between matching width and height, so neither dimension alone decides the scale on
    // screens of another shape.
    scaler.SetMatchWidthOrHeight(0.5f);

    SceneObject& background = RectTransform::CreateObject("Background", &root);
    RectTransform::Of(background)->Stretch();
    // The popup only dims what lies behind it with half-transparent black, while the full screen
    // has the theme's own colour.
    background.AddComponent<Engine::Image>().SetColor(popup ? Engine::Color{0, 0, 0, 0.5f} : Theme::Burgundy);

    // Set in both branches below, so it is not null when the screen receives it.
    Engine::Button* retry = nullptr;
    if (popup) {
        SceneObject& card = Box("Card", root, {Theme::Space(110), Theme::Space(90)}, 0);
        card.AddComponent<Engine::Image>().SetColor(Theme::Card.fill);
        auto& shape = card.AddComponent<Engine::ImageShape>();
        shape.SetCornerRadius(Theme::Card.radius);
        shape.SetShadow(Theme::Card.shadow, Theme::Card.shadowBlur, Theme::Card.shadowOffset);
        // The text is 100 spaces wide on a card of 110, which leaves 5 on each side.
        retry = &Content(card, Theme::Charcoal, Theme::Space(100));
    } else {
        retry = &Content(root, Theme::Cream, Theme::ReferenceWidth - Theme::Space(12));
    }
    auto& screen = root.AddComponent<Gui::Screen::InternetConnectionCheckScreen>();
    screen.key = key;
    screen.retryButton = retry;
    // The enabled colour is the gold that Content gives the button, so its first look matches the
    // enabled state.
    screen.enabledColor = Theme::Gold;
    screen.disabledColor = Theme::Divider;
    return screen;
}

} // namespace

void CatalogueObjects::Build(Engine::Scene& scene, SceneObject& managers,
                             Gui::Components::TabBar::TabBarController& tabBar) {
    ConnectionScreen(scene, NoConnectionKey, false);
    ConnectionScreen(scene, NoConnectionPopupKey, true);

    SceneObject::Create("ApiManager", &managers).AddComponent<Managers::ApiManager>();
    SceneObject::Create("AnalyticsManager", &managers).AddComponent<Managers::AnalyticsManager>();
    SceneObject::Create("StockStatusManager", &managers).AddComponent<Managers::StockStatusManager>();
    // The pictures are loaded as soon as the manager exists, from the "pictos" folder of the
    // assets.
    SceneObject::Create("PictosManager", &managers)
        .AddComponent<Pictos::PictosManager>()
        .LoadFrom(Static::AppFolders::Assets() / "pictos");
    SceneObject::Create("WineManager", &managers).AddComponent<Managers::WineManager>();
    auto& connection = SceneObject::Create("InternetConnectionManager", &managers)
                           .AddComponent<Managers::InternetConnectionManager>();
    // These must be the keys passed to ConnectionScreen above: one for the full screen, one for
    // the popup.
    connection.internetConnectionScreenKey = NoConnectionKey;
    connection.internetConnectionPopupKey = NoConnectionPopupKey;
    // A plain pointer that owns nothing: the tab bar has to live as long as the manager uses it.
    connection.tabBarController = &tabBar;
}

} // namespace AppScenes
