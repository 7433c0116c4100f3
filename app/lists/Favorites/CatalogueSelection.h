#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Favorites {

// A few catalogue wines shown beside the favourites, to pick new ones from (hearts and cart buttons go to
// the managers): the first `count` answers of `query`, asked once at the first frame.
class CatalogueSelection : public Engine::Component {
public:
    Gui::Components::List::Custom::WineGuiList* list = nullptr;
    std::string query = "color=rouge";
    int count = 3;

protected:
    void OnStart() override;
};

} // namespace Favorites
