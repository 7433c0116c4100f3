/*
 * Turns a table of page descriptions into canvases. A page becomes a root object named after its
 * key, with a masked ripple layer under a container that holds its background, labels and content.
 * From there the build forks: the page fillers are asked first, and one that claims the key ends
 * the build with its content visible at once. For the remaining keys a screen component is chosen,
 * the container starts transparent, and the ripple parts are handed to that screen for its opening
 * animation. The key ties it together, since the close buttons pass it to GuiManager to hide the
 * page.
 */
#include "app/scenes/PageScreens.h"

#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/gui/Screen/MainScene/ScanScreen.h"
#include "app/scenes/GatePages.h"
#include "app/scenes/ListPages.h"
#include "app/scenes/LoaderView.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/OrvelleQuizzView.h"
#include "app/scenes/ScanPages.h"
#include "app/scenes/SearchView.h"
#include "app/scenes/SheetPages.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <string_view>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

constexpr int SheetOrder = PageScreens::SheetOrder;
constexpr int GateOrder = PageScreens::GateOrder;
constexpr int LoadingOrder = PageScreens::LoadingOrder;
using Kind = PageScreens::Kind;

constexpr float DialogHeight = Theme::Space(80);
constexpr float RippleSide = Theme::Space(15);

// The icon button that closes a page: a back arrow on a sheet, a cross on a dialog or a full page.
void CloseControl(SceneObject& container, const char* key, const char* ligature, Engine::Color ink,
                  float side) {
    SceneObject& o = RectTransform::CreateObject("Close", &container);
    auto& rect = *RectTransform::Of(o);
    // The glyph name also picks the side. "arrow_back" puts anchors and pivot in the top left
    // corner with an inset of +2 units, any other glyph goes to the top right with -2, so the
    // offset points into the page in both cases.
    const bool left = std::string_view(ligature) == "arrow_back";
    rect.SetAnchors({left ? 0.0f : 1.0f, 1}, {left ? 0.0f : 1.0f, 1});
    rect.SetPivot({left ? 0.0f : 1.0f, 1});
    rect.SetAnchoredPosition({left ? Theme::Space(2) : -Theme::Space(2), -Theme::Space(2)});
    rect.SetSizeDelta({side, side});
    // Draws nothing itself but spans the button's whole square; what the user sees is the glyph in
    // the label.
    o.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Widgets::Label(
        o, ligature,
        {Theme::IconFamily, Theme::IconSize, ink, Engine::Alignment::MiddleCenter, Theme::Lines::One});
    // Copied into a string that the handler captures by value, so a click does not depend on the
    // pointer passed in. The manager is looked up at click time, and without one the click does
    // nothing.
    const std::string screen = key;
    o.AddComponent<Engine::Button>().OnClick().Add(o.GetTransform(), [screen] {
        if (auto* gui = Managers::GuiManager::Instance()) gui->HideScreen(screen);
    });
}

} // namespace

const std::vector<PageScreens::Page>& PageScreens::Pages() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // Entries that leave out the kind are Tab pages; that includes Tutorial and CameraPermission,
    // although their order of 6 puts them above the tabs.
    static const std::vector<Page> pages = {
        {"Search", "Recherche", "Trouvez un vin par son nom, sa région ou son cépage", 0, false},
        {MainTabBar::ScanKey, "Scanner", "Scannez le catalogue ou l’étiquette d’une bouteille", 0, false},
        {"Favorites", "Mes favoris", "Les vins que vous avez gardés", 0, false},
        {"Wine", "Fiche vin", "Tout sur ce vin", SheetOrder, false, Kind::Sheet},
        {"Tasting", "Dégustation", "Robe, nez, bouche et accords", SheetOrder + 1, false, Kind::Sheet},
        {"Cart", "Mon panier", "Les bouteilles à réserver", SheetOrder, false, Kind::Sheet},
        {"ShopRedirection", "Vers la boutique", "Vous allez être redirigé vers le site de réservation",
         SheetOrder + 2, false, Kind::Dialog},
        {"FavoritesExport", "Exporter mes favoris", "Votre code de sauvegarde", SheetOrder + 1, false,
         Kind::Sheet},
        {"FavoritesImport", "Importer des favoris", "Saisissez un code de sauvegarde", SheetOrder + 1, false,
         Kind::Sheet},
        // Under the wine sheet, which opens over its result list.
        {"OrvelleQuizz", "Quiz des goûts", "Six questions de goût et une de budget", SheetOrder - 1, false,
         Kind::Sheet},
        // Over the scan tab, whose tab bar stays at hand to leave it; their own buttons close them.
        {"Tutorial", "Comment scanner", "Trois façons de reconnaître un vin", SheetOrder - 1, false},
        {"CameraPermission", "Accès à la caméra", "La caméra sert à scanner le catalogue et les bouteilles",
         SheetOrder - 1, false},
        {"CGUScreen", "Conditions d’utilisation", "À lire et accepter avant de continuer", GateOrder + 2,
         true, Kind::FullScreen},
        {"Neutral Age Screen", "Vérification de l’âge", "L’abus d’alcool est dangereux pour la santé",
         GateOrder + 1, true, Kind::FullScreen},
        {"OnBoarding", "Bienvenue", "Découvrez la foire aux vins avec ZEV21", GateOrder, true,
         Kind::FullScreen},
        {"Loading", "Chargement…", "Un instant, s’il vous plaît", LoadingOrder, true, Kind::FullScreen},
    };
    return pages;
}

// Has to run before ScanPages::Link, which looks pages up by key and uses the results directly.
void PageScreens::BuildAll(Engine::Scene& scene) {
    for (const Page& page : Pages()) Build(scene, page);
}

// A filler that knows the key wins over `makeScreen`, which is then not called. With neither, the
// key decides: the search and scan tabs get their own screens and SheetPages supplies the rest.
SceneObject& PageScreens::Build(Engine::Scene& scene, const Page& page, ScreenMaker makeScreen) {
    // The key doubles as the object's name, through which ScanPages::Link finds its pages.
    SceneObject& root = scene.CreateObject(page.key, std::make_unique<RectTransform>());
    RectTransform::Of(root)->Stretch();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(page.sortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);

    const bool dialog = page.kind == Kind::Dialog;
    if (dialog) {
        // The whole app dims behind a dialog, and takes no touch while it is open.
        SceneObject& scrim = RectTransform::CreateObject("Scrim", &root);
        RectTransform::Of(scrim)->Stretch();
        scrim.AddComponent<Engine::Image>().SetColor(Theme::Scrim);
    }
    // The page's area: the content area between the header and the tab bar, the whole window, or the
    // dialog's card.
    const auto place = [&](RectTransform& area) {
        area.Stretch();
        if (dialog) {
            // Anchored across the full width at mid-height, so the width delta leaves one margin
            // on either side while the height is DialogHeight itself.
            area.SetAnchors({0, 0.5f}, {1, 0.5f});
            area.SetSizeDelta({-2 * Widgets::Margin, DialogHeight});
            area.SetAnchoredPosition({0, 0});
        } else if (!page.fullScreen) {
            // Takes both bars off the height, then moves the centre by half their difference. With
            // a header of 20 and a tab bar of 30, the area loses 50 and rises by 5, which leaves
            // 20 free above and 30 below.
            area.SetSizeDelta({0, -(Theme::HeaderHeight + Theme::BottomBarHeight)});
            area.SetAnchoredPosition({0, (Theme::BottomBarHeight - Theme::HeaderHeight) / 2});
        }
    };

    // The ripple grows from the touch point under the content, clipped to the page's area: its colour
    // is a shade of the page's background, which fades in over it.
    SceneObject& rippleArea = RectTransform::CreateObject("RippleArea", &root);
    auto& area = *RectTransform::Of(rippleArea);
    place(area);
    rippleArea.AddComponent<Engine::Mask>();
    SceneObject& ripple = RectTransform::CreateObject("Ripple", &rippleArea);
    auto& rippleRect = *RectTransform::Of(ripple);
    // Both anchors sit in the area's lower left corner, so the ripple's position is measured from
    // there and its size is plainly RippleSide.
    rippleRect.SetAnchors({0, 0}, {0, 0});
    rippleRect.SetSizeDelta({RippleSide, RippleSide});
    auto& rippleImage = ripple.AddComponent<Engine::Image>();
    rippleImage.SetRaycastTarget(false);
    // A radius of half the side makes the square a circle: 7.5 units on a side of 15.
    ripple.AddComponent<Engine::ImageShape>().SetCornerRadius(RippleSide / 2);
    // Starts hidden. When a filler claims the page, Build returns without handing the ripple to a
    // screen.
    ripple.SetActive(false);

    SceneObject& container = RectTransform::CreateObject("Container", &root);
    place(*RectTransform::Of(container));
    // Created for all pages, but its alpha is touched further down only for those whose screen is
    // chosen here.
    auto& group = container.AddComponent<Engine::CanvasGroup>();

    // First child of the container, so the labels and content added later draw over it. ScanPages
    // finds it, the title and the subtitle by these names, so renaming one means changing both
    // places.
    SceneObject& background = RectTransform::CreateObject("Background", &container);
    RectTransform::Of(background)->Stretch();
    background.AddComponent<Engine::Image>().SetColor(page.fullScreen ? Theme::Burgundy
                                                      : dialog        ? Theme::White
                                                                      : Theme::Cream);
    if (dialog) background.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Card.radius);

    const Engine::Color ink = page.fullScreen ? Theme::Cream : Theme::Charcoal;
    // Tests the first character, so a page without labels needs an empty string here, not a null
    // pointer.
    if (*page.title) {
        Widgets::Label(container, "Title", page.title, {Theme::SemiboldFamily, Theme::HeadingSize, ink},
                       Theme::Space(10), Theme::Space(10));
        Widgets::Label(container, "Subtitle", page.subtitle,
                       {Theme::TextFamily, Theme::BodySize, page.fullScreen ? Theme::Cream : Theme::Muted},
                       Theme::Space(21), Theme::Space(16));
    }
    // Tab pages get no close control, nor do full-screen pages from GateOrder up. In the table
    // that covers OnBoarding at 20, the age check at 21, the terms at 22 and Loading at 30, which
    // the user cannot dismiss from here.
    if (page.kind == Kind::Sheet)
        CloseControl(container, page.key, "arrow_back", Theme::Burgundy, Theme::Space(12));
    else if (dialog || (page.kind == Kind::FullScreen && page.sortingOrder < GateOrder))
        CloseControl(container, page.key, "close", ink, Theme::Space(12));
    // Plain screens: their content shows at once.
    if (GatePages::Fill(page.key, root, container) || OrvelleQuizzView::Fill(page.key, root, container) ||
        ListPages::Fill(page.key, root, container) || ScanPages::Fill(page.key, root, container))
        return root;
    // Reached only when no filler took the key. The content starts invisible, and the screen
    // receives this group below to fade it in.
    group.SetAlpha(0);
    auto& screen = makeScreen                                            ? makeScreen(root)
                   : page.key == std::string_view(MainTabBar::SearchKey) ? SearchView::Build(root, container)
                   : page.key == std::string_view(MainTabBar::ScanKey)
                       ? root.AddComponent<Gui::Screen::MainScene::ScanScreen>()
                       : SheetPages::AddScreen(page, root, container);
    if (std::string_view(page.key) == "Loading") LoaderView::Build(container, Theme::Space(70), screen);
    // Must match the name CloseControl gives to HideScreen, or the close button would not reach
    // this screen.
    screen.key = page.key;
    screen.containerCanvasGroup = &group;
    screen.inOutTransition = Gui::Screen::Base::InOutTransition::InOut;
    screen.rippleAnim.ripple = &rippleImage;
    screen.rippleAnim.container = &area;
    screen.rippleAnim.color = page.fullScreen ? Theme::BurgundyDark : dialog ? Theme::Cream : Theme::Divider;
    return root;
}

} // namespace AppScenes
