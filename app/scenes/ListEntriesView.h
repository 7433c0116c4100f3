#pragma once

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The ways into the lists' own pages: on the favourites tab a selection of wines to pick from and the
// backup and cart entries; on the cart page the hand-over to the shop.
class ListEntriesView {
public:
    static void FavoritesTab(Engine::SceneObject& container);
    static void CartPage(Engine::SceneObject& container);
};

} // namespace AppScenes
