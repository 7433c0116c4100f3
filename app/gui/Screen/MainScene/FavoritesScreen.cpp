/*
 * Shows the favourite wines and opens the sheet of the one clicked. The change event and OnDisplay
 * both end in OnFavoritesChanged, which reads the whole list from the manager again.
 */
#include "app/gui/Screen/MainScene/FavoritesScreen.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "engine/core/SceneObject.h"

namespace Gui::Screen::MainScene {

void FavoritesScreen::OnStart() {
    // The event's argument is ignored: the manager's current list is what counts.
    if (auto* favorites = Favorites::FavoritesManager::Instance())
        favorites->onFavoritesChanged.Add(*this, [this](const auto&) { OnFavoritesChanged(); });
    if (wineGuiList) wineGuiList->onClickItem = [this](WinePtr wine) { OnClickListItem(std::move(wine)); };
}

void FavoritesScreen::OnClickListItem(WinePtr wine) {
    if (auto* wines = Managers::WineManager::Instance()) wines->DisplayWineScreen(std::move(wine), -1);
}

void FavoritesScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    OnFavoritesChanged();
}

void FavoritesScreen::OnFavoritesChanged() {
    // Changes made while the tab is hidden are skipped, since the next OnDisplay reads the list
    // anyway.
    if (!IsDisplay()) return;
    auto* favorites = Favorites::FavoritesManager::Instance();
    // Without a manager the list is empty and the empty notice shows.
    const auto wines =
        favorites ? favorites->GetFavorites().FavoriteWines() : Favorites::Models::Favorites::WineList{};
    if (emptyFavContainer) emptyFavContainer->SetActive(wines.empty());
    if (wineGuiList) wineGuiList->Setup(wines);
}

} // namespace Gui::Screen::MainScene
