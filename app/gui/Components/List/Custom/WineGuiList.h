#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/gui/Components/List/Base/GuiList.h"

#include <memory>

namespace Gui::Builders::Components {
class WineListItemBuilder;
}

namespace Gui::Components::List::Custom {

// A list of wines whose item buttons go to the cart and the favourites.
class WineGuiList : public Base::GuiList<std::shared_ptr<API::Interfaces::IWineObject>> {
public:
    void SetupAddedItem(Engine::SceneObject& instance,
                        std::shared_ptr<API::Interfaces::IWineObject> obj) override;
    // The owner's click action when it set one; otherwise the wine's sheet opens over the list's screen.
    void OnClickItem(std::shared_ptr<API::Interfaces::IWineObject> itemObject) override;
    // Add to cart, heart, plus and minus, as every wine list binds them; the remove button is left alone.
    static void SetManagerActions(Builders::Components::WineListItemBuilder& item);
};

} // namespace Gui::Components::List::Custom
