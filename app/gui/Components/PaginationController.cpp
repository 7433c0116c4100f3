/*
 * Hands the horizontal part of a scroll position to the slider, if there is one, and writes page
 * changes to the log.
 */
#include "app/gui/Components/PaginationController.h"

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

#include <string>

namespace Gui::Components {

void PaginationController::UpdatePagination(Engine::Vector2 _newValue) {
    if (sliderPagination) sliderPagination->SetValue(_newValue.x);
}

void PaginationController::ChangePagination(int _newpage) { Engine::Log::Info(std::to_string(_newpage)); }

} // namespace Gui::Components
