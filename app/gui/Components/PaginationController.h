#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {
class Slider;
}

namespace Gui::Components {

// Follows a paged view's scroll position with a slider.
class PaginationController : public Engine::Component {
public:
    Engine::Slider* sliderPagination = nullptr;

    void UpdatePagination(Engine::Vector2 _newValue);
    void ChangePagination(int _newpage);
};

} // namespace Gui::Components
