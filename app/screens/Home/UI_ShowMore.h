#pragma once
#include "engine/core/Component.h"

#include <string>

namespace Engine {
class Button;
}

namespace Home {

// The last item of a category's strip: opens the search on the category's query.
class UI_ShowMore : public Engine::Component {
public:
    Engine::Button& Button();
    void Setup(const std::string& customQuery);

private:
    Engine::WeakRef<Engine::Button> _button;
};

} // namespace Home
