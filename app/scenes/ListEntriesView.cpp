/*
 * Puts a short strip of wines and three buttons on the favourites tab, and the shop button on the
 * cart page. Everything is placed by fixed offsets from the top, so a changed height must be
 * carried on to whatever lies below it. The buttons keep no state: a click asks for the current
 * manager and does nothing while there is none.
 */
#include "app/scenes/ListEntriesView.h"

#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Cart/CartManager.h"
#include "app/lists/Cart/CartShopButton.h"
#include "app/lists/Favorites/CatalogueSelection.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Widgets.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace AppScenes {

namespace {

using Engine::SceneObject;

constexpr float ButtonWidth = Theme::Space(90);

// A plain function pointer accepts only lambdas without captures, so a listener made here cannot
// hold on to a page that is gone.
void Entry(SceneObject& container, const char* name, const char* label, const Theme::BoxStyle& style,
           Engine::Color ink, float top, void (*open)()) {
    Widgets::Button(container, name, label, style, ink, top, ButtonWidth).OnClick().Add([open] { open(); });
}

} // namespace

void ListEntriesView::FavoritesTab(SceneObject& container) {
    constexpr float Top = Theme::Space(38);
    // Three cards and the two gaps between them, using the same Grid as the row's spacing: cards
    // of 100 and a Grid of 4 would give 308.
    constexpr float StripWidth = 3 * ListItemViews::StripItemWidth + 2 * Theme::Grid;
    Widgets::Label(container, "SelectionTitle", "Sélection du moment",
                   {Theme::SemiboldFamily, Theme::BodySize, Theme::Charcoal, Engine::Alignment::MiddleLeft},
                   Top, Theme::Space(8));
    SceneObject& strip = Widgets::Box(container, "Selection", Top + Theme::Space(10), StripWidth,
                                      ListItemViews::StripItemHeight);
    auto& row = strip.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(Theme::Grid);
    auto& list = strip.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = ListItemViews::WineStripItem();
    strip.AddComponent<Favorites::CatalogueSelection>().list = &list;

    // The strip's top plus its height, then Space(5) of air. The buttons follow in steps of
    // Space(19), at 0, 19 and 38.
    const float entries = Top + Theme::Space(10) + ListItemViews::StripItemHeight + Theme::Space(5);
    Entry(container, "Export", "Exporter mes favoris", Theme::PrimaryButton, Theme::Cream, entries, [] {
        if (auto* manager = Favorites::FavoritesManager::Instance()) manager->DisplayFavoritesExportScreen();
    });
    Entry(container, "Import", "Importer des favoris", Theme::SecondaryButton, Theme::Burgundy,
          entries + Theme::Space(19), [] {
              if (auto* manager = Favorites::FavoritesManager::Instance())
                  manager->DisplayFavoritesImportScreen();
          });
    Entry(container, "CartEntry", "Mon panier", Theme::SecondaryButton, Theme::Burgundy,
          entries + Theme::Space(38), [] {
              if (auto* manager = Cart::CartManager::Instance()) manager->DisplayCartScreen();
          });
}

void ListEntriesView::CartPage(SceneObject& container) {
    auto& button = Widgets::Button(container, "ShopButton", "", Theme::PrimaryButton, Theme::Cream,
                                   Theme::Space(34), ButtonWidth);
    button.OnClick().Add([] {
        if (auto* manager = Cart::CartManager::Instance()) manager->OnCartShopButtonClick();
    });
    auto& shop = button.GetSceneObject().AddComponent<Cart::CartShopButton>();
    // CartShopButton sets the caption through this pointer. Widgets::Button has to create its text
    // in a child named "Label" for the lookup to work.
    shop.buttonText = button.GetSceneObject().Find("Label")->GetComponent<Engine::Text>();
}

} // namespace AppScenes
