#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"

#include <memory>

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Gui::Screen::MainScene {

// The favourites tab ("Favorites"): the wines the user kept, in the list's order, rebuilt each time the tab
// is shown and whenever the favourites change while it is.
class FavoritesScreen : public Base::AnimatedScreen {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    Engine::SceneObject* emptyFavContainer = nullptr;
    Engine::WeakRef<Components::List::Custom::WineGuiList> wineGuiList;

    void OnClickListItem(WinePtr wine);
    void OnFavoritesChanged();
    void OnDisplay(Interface::IScreen& screen) override;

protected:
    void OnStart() override;
};

} // namespace Gui::Screen::MainScene
