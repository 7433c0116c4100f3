/*
 * Chooses by page key which view builds its content into the given root and container; an unknown
 * key returns false and leaves both objects untouched.
 */
#include "app/scenes/ListPages.h"

#include "app/scenes/FavoritesBackupView.h"
#include "app/scenes/ShopRedirectionView.h"

namespace AppScenes {

bool ListPages::Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container) {
    if (key == "FavoritesExport")
        FavoritesBackupView::Export(root, container);
    else if (key == "FavoritesImport")
        FavoritesBackupView::Import(root, container);
    else if (key == "ShopRedirection")
        ShopRedirectionView::Build(root, container);
    else
        return false;
    return true;
}

} // namespace AppScenes
