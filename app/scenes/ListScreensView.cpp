/*
 * Assembles the favourites and cart pages from shared widgets. In both, the screen component goes
 * on the root, the visible parts go into the container, and the screen is then given pointers to
 * the list, the empty-state object and, for the cart, the shop button. The favourites page also
 * nests a strip of catalogue wines inside its empty state, so the strip belongs to that object.
 */
#include "app/scenes/ListScreensView.h"

#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/MainScene/CartScreen.h"
#include "app/gui/Screen/MainScene/FavoritesScreen.h"
#include "app/lists/Cart/CartShopButton.h"
#include "app/lists/Favorites/CatalogueSelection.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Widgets.h"
#include "app/scenes/WineListPage.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

constexpr float PageTop = Theme::Space(38); // below a page's title and subtitle
constexpr float EntryGap = Theme::Space(2);

// A button of the favourites' backup, on the left or the right half of the row under the title.
void BackupEntry(SceneObject& container, const char* name, const char* label, const Theme::BoxStyle& style,
                 Engine::Color ink, float side, void (Favorites::FavoritesManager::*open)() const) {
    // The two buttons and the gap between them fill the reference width less both margins. With
    // side -1 the centre moves left by (Width + EntryGap) / 2, which puts the button's right edge
    // EntryGap / 2 left of the middle; side 1 mirrors this. The shift counts on a horizontally
    // centred button.
    constexpr float Width = (Theme::ReferenceWidth - 2 * Widgets::Margin - EntryGap) / 2;
    auto& button = Widgets::Button(container, name, label, style, ink, PageTop, Width);
    RectTransform::Of(button.GetSceneObject())
        ->SetAnchoredPosition({side * (Width + EntryGap) / 2, -PageTop});
    // The manager is looked up at the click, not while building, so the page can be built before
    // the manager exists. Without an instance the click does nothing.
    button.OnClick().Add([open] {
        if (auto* manager = Favorites::FavoritesManager::Instance()) (manager->*open)();
    });
}

// Wines of the catalogue to start from, under the empty favourites' words.
void Selection(SceneObject& empty) {
    constexpr float Top = Theme::Space(37);
    // Room for exactly three cards and the two gaps between them: 3 * 336 = 1008 plus twice the
    // grid step, the same step the row uses as its spacing.
    constexpr float StripWidth = 3 * ListItemViews::StripItemWidth + 2 * Theme::Grid;
    Widgets::Label(empty, "SelectionTitle", "Sélection du moment",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::MiddleLeft},
                   Top, Theme::Space(8));
    SceneObject& strip =
        Widgets::Box(empty, "Selection", Top + Theme::Space(10), StripWidth, ListItemViews::StripItemHeight);
    auto& row = strip.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Grid);
    auto& list = strip.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = ListItemViews::WineStripItem();
    strip.AddComponent<Favorites::CatalogueSelection>().list = &list;
}

} // namespace

Gui::Screen::Base::AnimatedScreen& ListScreensView::Favorites(SceneObject& root, SceneObject& container) {
    auto& screen = root.AddComponent<Gui::Screen::MainScene::FavoritesScreen>();
    BackupEntry(container, "Export", "Exporter mes favoris", Theme::PrimaryButton, Theme::Cream, -1,
                &Favorites::FavoritesManager::DisplayFavoritesExportScreen);
    BackupEntry(container, "Import", "Importer des favoris", Theme::SecondaryButton, Theme::Burgundy, 1,
                &Favorites::FavoritesManager::DisplayFavoritesImportScreen);
    // Starts the list below the row of backup buttons, which itself begins at PageTop.
    constexpr float ListTop = PageTop + Widgets::ButtonHeight + Theme::Space(3);
    screen.wineGuiList = &WineListPage::List(container, ListTop);
    SceneObject& empty =
        WineListPage::Empty(container, ListTop, "favorite_border", "Aucun favori pour l’instant",
                            "Touchez le cœur d’un vin pour le retrouver ici.");
    Selection(empty);
    // The height reaches the strip's lower edge: Selection puts the strip at Space(37) plus
    // Space(10) and makes it one card high. Change those offsets and this sum together.
    RectTransform::Of(empty)->SetSizeDelta(
        {-2 * Widgets::Margin, Theme::Space(47) + ListItemViews::StripItemHeight});
    screen.emptyFavContainer = &empty;
    return screen;
}

Gui::Screen::Base::AnimatedScreen& ListScreensView::Cart(SceneObject& root, SceneObject& container,
                                                         int sortingOrder) {
    auto& screen = root.AddComponent<Gui::Screen::MainScene::CartScreen>();
    screen.defaultSortingOrder = sortingOrder;
    // Covers the button's height, the Space(4) kept beneath it and a gap above it, so the list and
    // the button don't share the same space.
    constexpr float ButtonArea = Widgets::ButtonHeight + Theme::Space(8);
    screen.wineGuiList = &WineListPage::List(container, PageTop, ButtonArea);
    screen.emptyCartContainer =
        &WineListPage::Empty(container, PageTop + Theme::Space(6), "shopping_cart", "Votre panier est vide",
                             "Ajoutez des bouteilles depuis la fiche d’un vin ou les listes.");

    // The hand-over to the shop, at the page's foot.
    auto& button =
        Widgets::Button(container, "ShopButton", "", Theme::PrimaryButton, Theme::Cream, 0, Theme::Space(90));
    auto& rect = *RectTransform::Of(button.GetSceneObject());
    // Anchors and pivot both move to the bottom centre, so the position below measures from the
    // container's lower edge to the button's lower edge, with positive values going up.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetAnchoredPosition({0, Theme::Space(4)});
    auto& shop = button.GetSceneObject().AddComponent<Cart::CartShopButton>();
    // The button is created with an empty label, and its text component is handed to
    // CartShopButton. This depends on the button having a child named "Label" that carries a Text.
    shop.buttonText = button.GetSceneObject().Find("Label")->GetComponent<Engine::Text>();
    screen.cartShopButton = &button;
    return screen;
}

} // namespace AppScenes
