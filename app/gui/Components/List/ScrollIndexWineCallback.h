#pragma once
#include "engine/core/Component.h"
#include "engine/ui/ScrollCellReceiver.h"

namespace Gui::Components::List {

// On a cell of a recycling wine list: fills the cell's wine item from the nearest ContainSearchList
// above it whenever the cell is bound to a row.
class ScrollIndexWineCallback : public Engine::Component, public Engine::ScrollCellReceiver {
public:
    void ScrollCellIndex(int idx) override;
};

} // namespace Gui::Components::List
