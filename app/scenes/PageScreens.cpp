#include "app/scenes/PageScreens.h"

#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/scenes/GatePages.h"
#include "app/scenes/MainTabBar.h"
#include "app/scenes/OrvelleQuizzView.h"
#include "app/scenes/SearchView.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageShape.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// Above the tab screens (order 5 while selected), the sheets opened over them, and the toasts (10).
constexpr int SheetOrder = 7;
constexpr int GateOrder = 20;
constexpr int LoadingOrder = 30;

} // namespace

const std::vector<PageScreens::Page>& PageScreens::Pages() {
    static const std::vector<Page> pages = {
        {"Home", "Accueil", "Les sélections de la foire aux vins", 0, false},
        {"Search", "Recherche", "Trouvez un vin par son nom, sa région ou son cépage", 0, false},
        {MainTabBar::ScanKey, "Scanner", "Scannez le catalogue ou l'étiquette d'une bouteille", 0, false},
        {"Favorites", "Mes favoris", "Les vins que vous avez gardés", 0, false},
        {MainTabBar::AccountKey, "Mon compte", "Votre panier, votre historique et vos favoris", 0, false},
        {"Wine", "Fiche vin", "Tout sur ce vin", SheetOrder, false},
        {"Tasting", "Dégustation", "Robe, nez, bouche et accords", SheetOrder + 1, false},
        {"Rating", "Noter ce vin", "De 0 à 5 étoiles", SheetOrder + 2, false},
        {"Cart", "Mon panier", "Les bouteilles à réserver", SheetOrder, false},
        {"ShopRedirection", "Vers la boutique", "Vous allez être redirigé vers le site de réservation",
         SheetOrder + 2, false},
        {"History", "Historique", "Les vins que vous avez scannés", SheetOrder, false},
        {"FavoritesExport", "Exporter mes favoris", "Votre code de sauvegarde", SheetOrder + 1, false},
        {"FavoritesImport", "Importer des favoris", "Saisissez un code de sauvegarde", SheetOrder + 1, false},
        {"About", "À propos", "ZEV21, le compagnon du catalogue", SheetOrder, false},
        {"WineAdvices", "Le conseil du jour", "Un conseil de sommelier chaque jour", SheetOrder, false},
        // Under the wine sheet, which opens over its result list.
        {"OrvelleQuizz", "Quiz des goûts", "Six questions de goût et une de budget", SheetOrder - 1, false},
        {"Tutorial", "Comment scanner", "Le tutoriel du scanner", GateOrder - 1, true},
        {"CameraPermission", "Accès à la caméra", "La caméra sert à scanner le catalogue et les bouteilles",
         GateOrder - 1, true},
        {"CGUScreen", "Conditions d'utilisation", "À lire et accepter avant de continuer", GateOrder + 2,
         true},
        {"Neutral Age Screen", "Vérification de l'âge", "L'abus d'alcool est dangereux pour la santé",
         GateOrder + 1, true},
        {"OnBoarding", "Bienvenue", "Découvrez la foire aux vins avec ZEV21", GateOrder, true},
        {"Loading", "Chargement…", "Un instant, s'il vous plaît", LoadingOrder, true},
    };
    return pages;
}

void PageScreens::BuildAll(Engine::Scene& scene) {
    for (const Page& page : Pages()) Build(scene, page);
}

void PageScreens::Build(Engine::Scene& scene, const Page& page) {
    SceneObject& root = scene.CreateObject(page.key, std::make_unique<RectTransform>());
    RectTransform::Of(root)->Stretch();
    root.AddComponent<Engine::Canvas>().SetSortingOrder(page.sortingOrder);
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    scaler.SetMatchWidthOrHeight(0.5f);

    SceneObject& container = RectTransform::CreateObject("Container", &root);
    auto& area = *RectTransform::Of(container);
    area.Stretch();
    if (!page.fullScreen) {
        area.SetSizeDelta({0, -(Theme::HeaderHeight + Theme::BottomBarHeight)});
        area.SetAnchoredPosition({0, (Theme::BottomBarHeight - Theme::HeaderHeight) / 2});
    }
    auto& group = container.AddComponent<Engine::CanvasGroup>();

    SceneObject& background = RectTransform::CreateObject("Background", &container);
    RectTransform::Of(background)->Stretch();
    background.AddComponent<Engine::Image>().SetColor(page.fullScreen ? Theme::Burgundy : Theme::Cream);

    const Engine::Color ink = page.fullScreen ? Theme::Cream : Theme::Charcoal;
    Widgets::Label(container, "Title", page.title, {Theme::SemiboldFamily, Theme::HeadingSize, ink},
                   Theme::Space(10), Theme::Space(10));
    Widgets::Label(container, "Subtitle", page.subtitle,
                   {Theme::TextFamily, Theme::BodySize, page.fullScreen ? Theme::Cream : Theme::Muted},
                   Theme::Space(21), Theme::Space(16));
    // Plain screens: their content shows at once.
    if (GatePages::Fill(page.key, root, container) || OrvelleQuizzView::Fill(page.key, root, container))
        return;
    if (page.key == std::string_view("Home")) OrvelleQuizzView::EntryButton(container);
    group.SetAlpha(0);

    // The ripple that grows from the touch point when the page opens.
    SceneObject& ripple = RectTransform::CreateObject("Ripple", &container);
    auto& rippleRect = *RectTransform::Of(ripple);
    rippleRect.SetAnchors({0, 0}, {0, 0});
    rippleRect.SetSizeDelta({Theme::Space(12), Theme::Space(12)});
    auto& rippleImage = ripple.AddComponent<Engine::Image>();
    ripple.AddComponent<Engine::ImageShape>().SetCornerRadius(Theme::Space(6));
    ripple.SetActive(false);

    auto& screen = page.key == std::string_view(MainTabBar::SearchKey)
                       ? SearchView::Build(root, container)
                       : root.AddComponent<Gui::Screen::Base::AnimatedScreen>();
    screen.key = page.key;
    screen.containerCanvasGroup = &group;
    screen.inOutTransition = Gui::Screen::Base::InOutTransition::InOut;
    screen.rippleAnim.ripple = &rippleImage;
    screen.rippleAnim.container = &area;
    screen.rippleAnim.color = page.fullScreen ? Theme::BurgundyDark : Theme::Divider;
}

} // namespace AppScenes
