#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace Gui::Components::List {

// Holds the wines a recycling list shows, for its cells to read by index.
class ContainSearchList : public Engine::Component {
public:
    std::vector<std::shared_ptr<API::Interfaces::IWineObject>> results;
};

} // namespace Gui::Components::List
