/*
 * Builds the app's main scene in code: camera, frame, tab bar, screens, then the managers that
 * work with them. Objects are wired by pointers and references taken while building, so whatever
 * is pointed at has to be created before its user. The frame's parts are found again by name,
 * which ties the lookups in Build to the names given in BuildFrame. Registration only hands the
 * builder over under the scene's name.
 */
#include "app/scenes/MainScene.h"

#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/core/Managers/MainManager.h"
#include "app/core/Managers/NotificationManager.h"
#include "app/core/VersionCheck/VersionCheckManager.h"
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Managers/BackNavigation.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/lists/Cart/CartManager.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "app/scenes/AccountView.h"
#include "app/scenes/CatalogueObjects.h"
#include "app/scenes/HomeView.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/PageScreens.h"
#include "app/scenes/ScanPages.h"
#include "app/scenes/Theme.h"
#include "app/scenes/ToastView.h"
#include "app/scenes/VersionCheckView.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/render/ImageShape.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectEdge;
using Engine::RectTransform;
using Engine::SceneObject;

SceneObject& Panel(const char* name, SceneObject& parent, Engine::Color color) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    o.AddComponent<Engine::Image>().SetColor(color);
    return o;
}

// A bar across the parent, against its top or bottom edge.
SceneObject& Bar(const char* name, SceneObject& parent, RectEdge edge, float height, Engine::Color color) {
    // The inset call fixes the bar to one edge and sets its vertical anchors. Those are read back
    // and kept while the horizontal anchors spread from 0 to 1, so the order matters. With spread
    // anchors a width delta of 0 means the parent's full width.
    SceneObject& o = Panel(name, parent, color);
    auto& rect = *RectTransform::Of(o);
    rect.SetInsetAndSizeFromParentEdge(edge, 0, height);
    rect.SetAnchorMin({0, rect.GetAnchorMin().y});
    rect.SetAnchorMax({1, rect.GetAnchorMax().y});
    rect.SetSizeDelta({0, height});
    return o;
}

// An icon of the icon font, named by its ligature ("menu", "search").
void Icon(const char* name, SceneObject& parent, RectEdge side, const char* ligature) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& rect = *RectTransform::Of(o);
    // Same approach as in Bar with the axes swapped: the inset call settles the horizontal
    // placement, then the vertical anchors spread so that the icon's touch area is as high as its
    // parent.
    rect.SetInsetAndSizeFromParentEdge(side, Theme::Space(3), Theme::Space(12));
    rect.SetAnchorMin({rect.GetAnchorMin().x, 0});
    rect.SetAnchorMax({rect.GetAnchorMax().x, 1});
    rect.SetSizeDelta({Theme::Space(12), 0});
    // The whole square takes the touch.
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Widgets::Label(o, ligature,
                   {Theme::IconFamily, Theme::IconSize, Theme::Cream, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});
}

} // namespace

void MainScene::Register() { Engine::Scenes::RegisterBuilder(Name, &MainScene::Build); }

void MainScene::Build(Engine::Scene& scene) {
    SceneObject& camera = scene.CreateObject("Main Camera");
    auto& mainCamera = camera.AddComponent<Engine::Camera>();

    // The frame comes first because the tab bar is built inside its "BottomBar", and the tab bar
    // comes before the home view, the catalogue objects and the back navigation, which all take a
    // reference or pointer to it.
    SceneObject& frame = BuildFrame(scene);
    auto& tabBar = MainTabBar::Build(*frame.Find("BottomBar"));
    PageScreens::BuildAll(scene);
    HomeView::Build(scene, tabBar);
    AccountView::Build(scene);
    ScanPages::Link(scene);
    ScanPages::BuildPermissionDialog(scene);
    ToastView::BuildManager(scene);

    SceneObject& managers = scene.CreateObject("Managers");
    auto& main = SceneObject::Create("MainManager", &managers).AddComponent<Managers::MainManager>();
    // MainManager receives plain pointers to the camera and to two parts of the frame; renaming
    // "Header" or "Background" in BuildFrame would break these lookups.
    main.mainCamera = &mainCamera;
    main.mainHeader = frame.Find("Header");
    main.mainBackground = frame.Find("Background");
    SceneObject::Create("NotificationManager", &managers).AddComponent<Managers::NotificationManager>();
    SceneObject::Create("AnimationManager", &managers).AddComponent<Gui::Animations::AnimationManager>();
    SceneObject::Create("VersionCheckManager", &managers)
        .AddComponent<ThirdParty::Vantor::VersionCheck::Scripts::VersionCheckManager>()
        .versionCheckScreenTemplate = VersionCheckView::ScreenTemplate();
    CatalogueObjects::Build(scene, managers, tabBar);
    SceneObject::Create("OrvelleManager", &managers).AddComponent<Managers::OrvelleManager>();
    HomeView::BuildManagers(managers);
    auto& back = SceneObject::Create("BackNavigation", &managers).AddComponent<Managers::BackNavigation>();
    back.tabBar = &tabBar;
    back.homeKey = MainTabBar::HomeKey;
    // The lower bound is one above the sorting order of a selected tab's screen, so that screen
    // itself stays outside the range; the upper bound is the order of the gate screens.
    back.closableFromOrder = Gui::Components::TabBar::TabBarController::SelectedSortingOrder + 1;
    back.closableBelowOrder = PageScreens::GateOrder;
    // The header's icons: the search opens the search tab, the menu the account's.
    for (auto [icon, key] :
         {std::pair{"Search", MainTabBar::SearchKey}, std::pair{"Menu", MainTabBar::AccountKey}})
        frame.Find(std::string("Header/") + icon)
            ->AddComponent<Engine::Button>()
            .OnClick()
            .Add(tabBar, [&tabBar, &back, key] {
                // Sheets are closed before the tab changes, so none is left open over the newly
                // selected screen.
                back.CloseSheets();
                tabBar.SelectScreen(key);
            });
    SceneObject::Create("FavoritesManager", &managers).AddComponent<Favorites::FavoritesManager>();
    SceneObject::Create("CartManager", &managers).AddComponent<Cart::CartManager>();
    SceneObject::Create("AssetBundleManager", &managers).AddComponent<AssetBundles::AssetBundleManager>();
    AccountView::BuildManagers(managers);
    // Created last: it registers every screen built above.
    scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
}

SceneObject& MainScene::BuildFrame(Engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("MainCanvas", std::make_unique<RectTransform>());
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    // Sizes throughout the frame are in units of this reference resolution, and the match value of
    // 0.5 below gives width and height equal weight when the canvas is scaled to another screen
    // shape.
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);

    SceneObject& background = Panel("Background", canvas, Theme::Cream);
    RectTransform::Of(background)->Stretch();

    SceneObject& content = RectTransform::CreateObject("Content", &canvas);
    auto& contentRect = *RectTransform::Of(content);
    contentRect.Stretch();
    // Shrinking a stretched rectangle takes half from each end, so the shift below corrects for
    // bars of unequal height. With a header of 160 and a bottom bar of 200, say, the height drops
    // by 360, or 180 at each end, and the centre rises by 20, leaving 160 free above and 200
    // below.
    contentRect.SetSizeDelta({0, -(Theme::HeaderHeight + Theme::BottomBarHeight)});
    contentRect.SetAnchoredPosition({0, (Theme::BottomBarHeight - Theme::HeaderHeight) / 2});

    SceneObject& tabs = Bar("BottomBar", canvas, RectEdge::Bottom, Theme::BottomBarHeight, Theme::White);
    // The vertical offset is negative here and positive for the header, as the two bars face the
    // content from opposite sides.
    tabs.AddComponent<Engine::ImageShape>().SetShadow({0, 0, 0, 0.12f}, Theme::Space(2),
                                                      {0, -Theme::Space(1)});
    Bar("Divider", tabs, RectEdge::Top, 2, Theme::Divider);

    SceneObject& header = Bar("Header", canvas, RectEdge::Top, Theme::HeaderHeight, Theme::Burgundy);
    header.AddComponent<Engine::ImageShape>().SetShadow({0, 0, 0, 0.25f}, Theme::Space(2),
                                                        {0, Theme::Space(1)});
    // The title spans the whole header instead of the space between the icons, so its words stay
    // centred whatever the icons' widths.
    SceneObject& title = RectTransform::CreateObject("Title", &header);
    RectTransform::Of(title)->Stretch();
    Widgets::Label(title, "ZEV21",
                   {Theme::SemiboldFamily, Theme::TitleSize, Theme::Cream, Engine::Alignment::MiddleCenter,
                    Theme::Lines::One});
    // Build looks these two up as "Header/Menu" and "Header/Search" to add their buttons, so the
    // names must match there.
    Icon("Menu", header, RectEdge::Left, "menu");
    Icon("Search", header, RectEdge::Right, "search");
    // Returns the canvas, not the content area, because callers reach the frame's parts by name
    // from here.
    return canvas;
}

} // namespace AppScenes
