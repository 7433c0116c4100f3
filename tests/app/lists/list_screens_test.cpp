/*
 * Checks that the favourites and cart pages keep their rows and their empty state in line with the
 * managers while on show, and that a wine opened from the cart lies above it. Wines are added or
 * removed through the managers, not the pages, so the pages have to react by themselves. Settle
 * comes between a change and the reading of the rows.
 */
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/MainScene/CartScreen.h"
#include "app/gui/Screen/MainScene/FavoritesScreen.h"
#include "engine/ui/Canvas.h"
#include "tests/app/lists/ListsScene.h"

#include <gtest/gtest.h>

namespace {

using Gui::Screen::MainScene::CartScreen;
using Gui::Screen::MainScene::FavoritesScreen;

struct ListScreensTest : ::testing::Test, Testing::ListsScene {
    FavoritesScreen* favoritesPage = nullptr;
    CartScreen* cartPage = nullptr;

    void SetUp() override {
        Start();
        // The scene holds its screens by a more general type, and these tests need members of the
        // concrete pages. A failed cast gives null, and the assertion below then stops the test
        // before its body runs.
        favoritesPage = dynamic_cast<FavoritesScreen*>(favoritesScreen);
        cartPage = dynamic_cast<CartScreen*>(cartScreen);
        ASSERT_TRUE(favoritesPage && cartPage);
    }
    // The wines the page shows, by id, in their order.
    static std::vector<int> Rows(Gui::Components::List::Custom::WineGuiList& list) {
        std::vector<int> ids;
        if (list.GetSceneObject().GetChildCount() == 0) return ids;
        for (const auto& wine : list.GetObjectList()) ids.push_back(wine->GetId());
        EXPECT_EQ(list.GetSceneObject().GetChildCount(), ids.size()) << "one row per wine";
        return ids;
    }
};

TEST_F(ListScreensTest, TheFavouritesTabListsTheKeptWinesAndItsEmptyStateFollowsThemWhileShown) {
    favoritesPage->Display(true);
    Settle();
    EXPECT_TRUE(favoritesPage->emptyFavContainer->IsActiveSelf());
    EXPECT_TRUE(Rows(*favoritesPage->wineGuiList.Get()).empty());

    auto first = MakeWine(1), second = MakeWine(2);
    favorites->AddWineToFavorites(first);
    favorites->AddWineToFavorites(second);
    Settle();
    EXPECT_FALSE(favoritesPage->emptyFavContainer->IsActiveSelf());
    EXPECT_EQ(Rows(*favoritesPage->wineGuiList.Get()), (std::vector<int>{1, 2}));

    // Both wines go before the page settles, so it has to pass from two rows to none in one go.
    favorites->RemoveWineFromFavorites(first);
    favorites->RemoveWineFromFavorites(second);
    Settle();
    EXPECT_TRUE(favoritesPage->emptyFavContainer->IsActiveSelf());
    EXPECT_TRUE(Rows(*favoritesPage->wineGuiList.Get()).empty());
}

TEST_F(ListScreensTest, TheCartLosesAWinesRowWithItsLastBottleAndShowsItsEmptyStateWhenEmpty) {
    auto first = MakeWine(1), second = MakeWine(2);
    cart->AddWineObjectToCart(first);
    cart->AddWineObjectToCart(second);
    cartPage->Display(true);
    Settle();
    EXPECT_FALSE(cartPage->emptyCartContainer->IsActiveSelf());
    EXPECT_EQ(Rows(*cartPage->wineGuiList.Get()), (std::vector<int>{1, 2}));

    // The first wine now has two bottles and the second falls from one to none, so only the second
    // loses its row.
    cart->IncreaseItemCount(first);
    cart->DecreaseItemCount(second); // its only bottle
    Settle();
    EXPECT_EQ(Rows(*cartPage->wineGuiList.Get()), std::vector<int>{1});
    EXPECT_FALSE(cartPage->emptyCartContainer->IsActiveSelf());

    // Takes the wine out whole, although it still has two bottles.
    cart->RemoveWineFromCart(first);
    Settle();
    EXPECT_TRUE(Rows(*cartPage->wineGuiList.Get()).empty());
    EXPECT_TRUE(cartPage->emptyCartContainer->IsActiveSelf());
}

TEST_F(ListScreensTest, AWineOpenedFromTheCartOpensAboveItAndTheCartGoesBackToItsOrderWhenHidden) {
    auto wine = MakeWine(3);
    cart->AddWineObjectToCart(wine);
    cartPage->Display(true);
    Settle();
    // Opened over the wine sheet, the cart stands higher than its own order.
    cartPage->SetSortingOrder(CartOrder + 6);
    cartPage->OnClickListItem(wine);
    Settle();
    EXPECT_EQ(wineScreen->wine, wine);
    EXPECT_TRUE(wineScreen->IsDisplay());
    EXPECT_EQ(wineScreen->GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder(), CartOrder + 7);

    // Hiding must drop the raised order, or the next ordinary opening would still stand 6 higher.
    // The order is read after a longer settle, once the page has had time to go.
    cartPage->Display(false);
    Settle(30);
    EXPECT_EQ(cartPage->GetSceneObject().GetComponent<Engine::Canvas>()->GetSortingOrder(), CartOrder);
}

} // namespace
