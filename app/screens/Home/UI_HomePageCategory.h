#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/screens/Home/HomePageCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Gui::Components::List::Custom {
class WineGuiList;
}

namespace Home {

// One category of the home page: its title over a horizontal strip of its wines.
class UI_HomePageCategory : public Engine::Component {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    Engine::Template showMoreTemplate;
    Engine::WeakRef<Engine::Text> titleLabel;
    Engine::WeakRef<Gui::Components::List::Custom::WineGuiList> list;
    Engine::SceneObject* listContent = nullptr;

    void SetName(const std::string& name);
    // The wines in the answer's order, then the show-more item when the category has a query.
    void Setup(const HomePageCategory& category, const std::vector<WinePtr>& wineObjects);
};

} // namespace Home
