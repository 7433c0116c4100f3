#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine {
class Text;
}

namespace Gui::Builders::Components {
class WineListItemBuilder;
}

namespace Gui::Components::Orvelle {

// The match rating of a recommended wine on its list item, read from the stored quiz result each time a
// wine is set on the item. A wine that is not in the stored result shows no rating.
class UI_OrvelleRating : public Engine::Component {
public:
    Builders::Components::WineListItemBuilder* builder = nullptr;
    Engine::Text* orvelleRatingLabel = nullptr;
    // One placeholder, "{0}", for the rating.
    std::string templateText;

    void ShowRating(const std::shared_ptr<API::Interfaces::IWineObject>& wine);

protected:
    void OnCreate() override;
};

} // namespace Gui::Components::Orvelle
